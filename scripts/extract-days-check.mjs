// Writes tests/calendar/data/days-2025.tsv: every day of 2025 with what lunar-javascript (MIT,
// pinned) gives it in its almanac: the day's spirit (天神) and whether it is 黄道 or 黑道, its
// officer (建除十二值), the animal it clashes with, and what it suits and avoids (宜, 忌). The
// good-days search is checked against it: the same days for an event and an animal to protect,
// and the same spirit and officer on every day. Run through `make check-data`; the file is
// committed, so the tests need no Node.js.
import { writeFileSync } from "node:fs";
import lunar from "lunar-javascript";

const { Solar } = lunar;
const out = new URL("../tests/calendar/data/days-2025.tsv", import.meta.url);

const pad = (n) => String(n).padStart(2, "0");
const rows = ["day\tspirit\tkind\tofficer\tclash\tyi\tji"];
const day = new Date(Date.UTC(2025, 0, 1));
for (; day.getUTCFullYear() === 2025; day.setUTCDate(day.getUTCDate() + 1)) {
  const y = day.getUTCFullYear(), m = day.getUTCMonth() + 1, d = day.getUTCDate();
  const l = Solar.fromYmd(y, m, d).getLunar();
  rows.push([
    `${y}-${pad(m)}-${pad(d)}`,
    l.getDayTianShen(),
    l.getDayTianShenType(),
    l.getZhiXing(),
    l.getDayChongShengXiao(),
    l.getDayYi().join(" "),
    l.getDayJi().join(" "),
  ].join("\t"));
}
writeFileSync(out, rows.join("\n") + "\n");
console.log(`lunar-javascript: ${rows.length - 1} days written to ${out.pathname}`);
