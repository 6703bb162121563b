// Writes tests/calendar/data/eqtime-2024.tsv, the equation of time at 0h TT of every day of
// 2024 as the pinned npm package `astronomia` (MIT) computes it with the full VSOP87B Earth
// (Meeus, Astronomical Algorithms, ch. 28), in seconds of time. The program's own equation of
// time is checked against it. Run through `make check-data`; the file is committed.
import { writeFileSync } from "node:fs";
import * as astronomia from "astronomia";

const pkg = new URL("../node_modules/astronomia/", import.meta.url);
const earthData = (await import(new URL("data/vsop87Bearth.js", pkg).href)).default;

const { eqtime, planetposition, julian } = astronomia;
const earth = new planetposition.Planet(earthData);
const out = new URL("../tests/calendar/data/eqtime-2024.tsv", import.meta.url);
const rows = ["jde\tseconds"];
for (let jde = julian.CalendarGregorianToJD(2024, 1, 1); jde < julian.CalendarGregorianToJD(2025, 1, 1);
     jde += 1) {
  const seconds = (eqtime.e(jde, earth) * 180 / Math.PI) * 240;  // 1° of hour angle is 4 min
  rows.push(`${jde.toFixed(1)}\t${seconds.toFixed(3)}`);
}
writeFileSync(out, rows.join("\n") + "\n");
console.log(`astronomia: ${rows.length - 1} days written to ${out.pathname}`);
