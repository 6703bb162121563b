// Writes tests/chart/data/zi-hour-births.tsv: 500 births between 23:00 and midnight, drawn with
// a fixed seed from 1901-2099, with the four pillars lunar-javascript (MIT, pinned) gives them
// under both rules of the 子 hour: sect 1, where the day changes at 23:00, and sect 2, where it
// changes at midnight. The chart's pillars are checked against it. Run through
// `make check-data`; the file is committed.
import { writeFileSync } from "node:fs";
import lunar from "lunar-javascript";

const { Solar } = lunar;
const out = new URL("../tests/chart/data/zi-hour-births.tsv", import.meta.url);

// A small linear congruential generator, so the births are the same on every run.
let state = 20261213;
const next = (n) => {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state % n;
};

const pad = (n) => String(n).padStart(2, "0");
const rows = ["birth\tsect1\tsect2"];
const first = Date.UTC(1901, 0, 1), days = Math.floor((Date.UTC(2099, 11, 31) - first) / 86400000);
for (let i = 0; i < 500; ++i) {
  const day = new Date(first + next(days + 1) * 86400000);
  const y = day.getUTCFullYear(), m = day.getUTCMonth() + 1, d = day.getUTCDate();
  const minute = next(60);
  const ec = Solar.fromYmdHms(y, m, d, 23, minute, 0).getLunar().getEightChar();
  const pillars = (sect) => {
    ec.setSect(sect);
    return [ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()].join(" ");
  };
  rows.push(`${y}-${pad(m)}-${pad(d)} 23:${pad(minute)}\t${pillars(1)}\t${pillars(2)}`);
}
writeFileSync(out, rows.join("\n") + "\n");
console.log(`lunar-javascript: ${rows.length - 1} births written to ${out.pathname}`);
