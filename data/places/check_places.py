#!/usr/bin/env python3
"""Checks data/places/places.tsv: its columns, its size, coordinates within China's extent,
the zones, a few known centres, and that no place is listed twice. Exit 1 with the faults."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
faults = []
with open(os.path.join(HERE, "places.tsv"), encoding="utf-8") as f:
    header = f.readline().rstrip("\n").split("\t")
    rows = [line.rstrip("\n").split("\t") for line in f]
if header != ["province", "city", "county", "code", "longitude", "latitude", "zone"]:
    faults.append(f"header {header}")
seen = set()
cities = set()
for n, r in enumerate(rows, 2):
    if len(r) != 7:
        faults.append(f"line {n}: {len(r)} fields")
        continue
    province, city, county, code, lon, lat, zone = r
    lon, lat = float(lon), float(lat)
    if not (73 <= lon <= 136 and 3 <= lat <= 54):
        faults.append(f"line {n}: {city}{county} at {lon}, {lat} lies outside China")
    if zone not in ("Asia/Shanghai", "Asia/Hong_Kong", "Asia/Macau", "Asia/Taipei"):
        faults.append(f"line {n}: zone {zone}")
    if code and not (code.isdigit() and len(code) == 6):
        faults.append(f"line {n}: code {code}")
    if (province, city, county) in seen:
        faults.append(f"line {n}: {province} {city} {county} twice")
    seen.add((province, city, county))
    if not county:
        cities.add(city)
if len(rows) < 3000 or len(cities) < 380:
    faults.append(f"{len(rows)} rows, {len(cities)} cities")
known = {("乌鲁木齐市", ""): 87.6, ("北京市", ""): 116.4, ("上海市", ""): 121.5,
         ("拉萨市", ""): 91.1, ("广州市", ""): 113.3, ("哈尔滨市", ""): 126.6}
for r in rows:
    if (r[1], r[2]) in known and abs(float(r[4]) - known[(r[1], r[2])]) > 0.2:
        faults.append(f"{r[1]} at {r[4]}° E, expected about {known[(r[1], r[2])]}")
for f in faults[:20]:
    print(f, file=sys.stderr)
print(f"{len(rows)} places in {len(cities)} cities, {len(faults)} faults")
sys.exit(1 if faults else 0)
