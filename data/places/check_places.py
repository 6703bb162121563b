#!/usr/bin/env python3
"""Checks data/places/places.tsv: its columns, its size, coordinates within China's extent,
the zones, names in simplified characters, the divisions of Taiwan, Hong Kong and Macau, the
seats of a few cities, and that no place is listed twice; and that seats.tsv names cities of the
file. Exit 1 with the faults."""
import bz2
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"


def read_tsv(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        return header, [line.rstrip("\n").split("\t") for line in f]


def traditional_only():
    """The characters whose simplified forms (Unihan kSimplifiedVariant) are all others: 臺
    (台), 縣 (县). 乾 counts as its own simplified form as well as 干 and is not among them."""
    chars = set()
    with bz2.open(UNIHAN_VARIANTS, "rt", encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3 and fields[1] == "kSimplifiedVariant":
                forms = {v.split("<")[0] for v in fields[2].split()}
                if fields[0] not in forms:
                    chars.add(chr(int(fields[0][2:], 16)))
    return chars


faults = []
header, rows = read_tsv("places.tsv")
if header != ["province", "city", "county", "code", "longitude", "latitude", "zone"]:
    faults.append(f"header {header}")
traditional = traditional_only()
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
    if set(province + city + county) & traditional:
        faults.append(f"line {n}: {city}{county} in traditional characters")
    # A county's ending and 市 after it: 花蓮縣市, 澄迈县市.
    if re.search("(县|地区|自治州|盟|林区)市$", city):
        faults.append(f"line {n}: city {city} with two endings")
    # 辉县市 is a city's real name (the city of 辉县); no other county ends so.
    if re.search("(县|地区|自治州|盟|林区)市$", county) and county != "辉县市":
        faults.append(f"line {n}: county {county} with two endings")
    seen.add((province, city, county))
    if not county:
        cities.add(city)
if len(rows) < 3000 or len(cities) < 380:
    faults.append(f"{len(rows)} rows, {len(cities)} cities")


def names_in(province, column, city=None):
    return {r[column] for r in rows if r[0] == province and (city is None or r[1] == city)} - {""}


# The divisions as they stand: Taiwan's six special municipalities, three provincial cities and
# thirteen counties; Hong Kong's eighteen districts and the three areas people name; Macau's seven
# parishes and Cotai.
divisions = {
    ("台湾", 1, None): {"台北市", "新北市", "桃园市", "台中市", "台南市", "高雄市", "基隆市",
                        "新竹市", "嘉义市", "新竹县", "苗栗县", "彰化县", "南投县", "云林县",
                        "嘉义县", "屏东县", "宜兰县", "花莲县", "台东县", "澎湖县", "金门县",
                        "连江县"},
    ("香港", 2, "香港特别行政区"): {"中西区", "湾仔区", "东区", "南区", "油尖旺区", "深水埗区",
                                   "九龙城区", "黄大仙区", "观塘区", "荃湾区", "屯门区", "元朗区",
                                   "北区", "大埔区", "西贡区", "沙田区", "葵青区", "离岛区",
                                   "香港岛", "九龙", "新界"},
    ("澳门", 2, "澳门特别行政区"): {"花地玛堂区", "花王堂区", "望德堂区", "大堂区", "风顺堂区",
                                   "嘉模堂区", "路凼填海区", "圣方济各堂区"},
}
for (province, column, city), expected in divisions.items():
    found = names_in(province, column, city)
    if found != expected:
        faults.append(f"{province}: {sorted(found - expected)} extra, {sorted(expected - found)} missing")

# A city's own row at its seat; a few seats' longitudes (the towns' published coordinates), and
# the approximate centres the file held before.
known = {"乌鲁木齐市": (87.6, 0.2), "北京市": (116.4, 0.2), "上海市": (121.5, 0.2),
         "拉萨市": (91.1, 0.2), "广州市": (113.3, 0.2), "哈尔滨市": (126.6, 0.2),
         "三亚市": (109.51, 0.05), "重庆市": (106.55, 0.05), "海西蒙古族藏族自治州": (97.37, 0.05),
         "台北市": (121.56, 0.05), "香港特别行政区": (114.17, 0.05)}
for r in rows:
    if not r[2] and r[1] in known:
        lon, tolerance = known[r[1]]
        if abs(float(r[4]) - lon) > tolerance:
            faults.append(f"{r[1]} at {r[4]}° E, expected {lon} ± {tolerance}")

seat_header, seats = read_tsv("seats.tsv")
if seat_header != ["province", "city", "geonameid", "geoname"]:
    faults.append(f"seats.tsv header {seat_header}")
city_rows = {(r[0], r[1]) for r in rows if not r[2]}
for n, s in enumerate(seats, 2):
    if len(s) != 4 or (s[0], s[1]) not in city_rows or not s[2].isdigit():
        faults.append(f"seats.tsv line {n}: {s}")
if len(seats) < 380:
    faults.append(f"seats.tsv: {len(seats)} seats")

for f in faults[:20]:
    print(f, file=sys.stderr)
print(f"{len(rows)} places in {len(cities)} cities, {len(seats)} seats, {len(faults)} faults")
sys.exit(1 if faults else 0)
