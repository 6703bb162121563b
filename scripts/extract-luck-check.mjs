// Writes tests/chart/data/luck-births.tsv: 300 births with what lunar-javascript (MIT, pinned)
// gives them under EightChar sect 2 and getYun(gender, 2): the pillars, each pillar's hidden
// stems, the direction and start of luck (years, months, days, hours, the 交运 moment) and the
// 小运 of the years before luck and of the first luck decade. 200 births are drawn from
// 1901-2099 at any minute; 100 lie one to three hours before or after a 节 on its own day,
// where counting the days to the 节 goes wrong first. Births are China Standard Time. Run
// through `make check-data`; the file is committed, so the tests need no Node.js.
import { writeFileSync } from "node:fs";
import lunar from "lunar-javascript";

const { Solar } = lunar;
const out = new URL("../tests/chart/data/luck-births.tsv", import.meta.url);

// A small linear congruential generator, so the births are the same on every run.
let state = 20261213;
const next = (n) => {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state % n;
};

const pad = (n) => String(n).padStart(2, "0");
const text = (s) =>
  `${s.getYear()}-${pad(s.getMonth())}-${pad(s.getDay())} ${pad(s.getHour())}:${pad(s.getMinute())}`;
const JIE = ["立春", "惊蛰", "清明", "立夏", "芒种", "小暑", "立秋", "白露", "寒露", "立冬", "大雪", "小寒"];

const rows = [
  ["birth", "sex", "pillars", "hidden", "forward", "years", "months", "days", "hours", "start",
   "xiaoyun"].join("\t"),
];

function row(solar, sex) {
  const lunarDay = solar.getLunar();
  const ec = lunarDay.getEightChar();
  ec.setSect(2);
  const pillars = [ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()].join(" ");
  const hidden = [ec.getYearHideGan(), ec.getMonthHideGan(), ec.getDayHideGan(), ec.getTimeHideGan()]
    .map((stems) => stems.join(""))
    .join(" ");
  const yun = ec.getYun(sex === "男" ? 1 : 0, 2);
  // 小运 by age (虚岁): the years before luck, then the first decade of luck.
  const xiaoyun = [];
  for (const daYun of yun.getDaYun(2))
    for (const x of daYun.getXiaoYun()) xiaoyun.push(`${x.getAge()}:${x.getGanZhi()}`);
  rows.push([text(solar), sex, pillars, hidden, yun.isForward() ? 1 : 0, yun.getStartYear(),
    yun.getStartMonth(), yun.getStartDay(), yun.getStartHour(), text(yun.getStartSolar()),
    xiaoyun.join(" ")].join("\t"));
}

const first = Date.UTC(1901, 0, 1), days = Math.floor((Date.UTC(2099, 11, 31) - first) / 86400000);
const dayAt = (k) => new Date(first + k * 86400000);
for (let i = 0; i < 200; ++i) {
  const day = dayAt(next(days + 1));
  const solar = Solar.fromYmdHms(day.getUTCFullYear(), day.getUTCMonth() + 1, day.getUTCDate(),
    next(24), next(60), 0);
  row(solar, next(2) ? "男" : "女");
}
for (let found = 0; found < 100;) {
  const year = 1901 + next(199);
  const jie = JIE[next(12)];
  const table = Solar.fromYmd(year, 6, 1).getLunar().getJieQiTable();
  const moment = table[jie];
  const minutes = (60 + next(121)) * (next(2) ? 1 : -1);
  const t = new Date(Date.UTC(moment.getYear(), moment.getMonth() - 1, moment.getDay(),
    moment.getHour(), moment.getMinute()) + minutes * 60000);
  const birth = Solar.fromYmdHms(t.getUTCFullYear(), t.getUTCMonth() + 1, t.getUTCDate(),
    t.getUTCHours(), t.getUTCMinutes(), 0);
  if (birth.toYmd() !== moment.toYmd() || birth.getYear() < 1901 || birth.getYear() > 2099) continue;
  row(birth, next(2) ? "男" : "女");
  ++found;
}
writeFileSync(out, rows.join("\n") + "\n");
console.log(`lunar-javascript: ${rows.length - 1} births written to ${out.pathname}`);
