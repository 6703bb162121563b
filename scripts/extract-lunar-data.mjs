// Writes data/lunar/lunar-months.tsv, an independent record of the Chinese lunar calendar for
// every day of 1901-2100, from the pinned npm package `lunar-javascript` (MIT): one row per
// lunar month (the first row starts mid-month), its first Gregorian day and the lunar year,
// month, leap mark and day of that first day. The tests expand it day by day and compare the
// program's own lunar table with it. Run through `make lunar-data`; the file is committed, so
// a build needs neither Node.js nor the network.
import { writeFileSync } from "node:fs";
import lunar from "lunar-javascript";

const { Solar } = lunar;
const out = new URL("../data/lunar/lunar-months.tsv", import.meta.url);

const pad = (n) => String(n).padStart(2, "0");
const rows = ["gn\tyear\tmonth\tleap\tday"];
const day = new Date(Date.UTC(1901, 0, 1));
const end = Date.UTC(2100, 11, 31);
for (let first = true; day.getTime() <= end; day.setUTCDate(day.getUTCDate() + 1), first = false) {
  const y = day.getUTCFullYear(), m = day.getUTCMonth() + 1, d = day.getUTCDate();
  const l = Solar.fromYmd(y, m, d).getLunar();
  if (!first && l.getDay() !== 1) continue;
  // lunar-javascript marks a leap month by a negative month number.
  const month = l.getMonth();
  rows.push([`${y}-${pad(m)}-${pad(d)}`, l.getYear(), Math.abs(month), month < 0 ? 1 : 0,
             l.getDay()].join("\t"));
}
writeFileSync(out, rows.join("\n") + "\n");
console.log(`lunar-javascript: ${rows.length - 1} months written to ${out.pathname}`);
