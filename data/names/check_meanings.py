#!/usr/bin/env python3
"""Checks data/names/meanings.tsv: one line for every character generation can offer (the pool
and every character of name_chars.tsv the review did not put out), each with a meaning of at
most 24 characters in the form sense；寓意…, one to three themes of the fixed list, and no
character twice. Exit 1 with the faults."""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
THEMES = {"光明", "水", "山石", "草木", "玉", "文才", "德行", "志向", "安宁", "美好", "吉祥",
          "时令", "品格"}


def rows(name):
    with open(os.path.join(HERE, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


faults = []
meanings = rows("meanings.tsv")
if list(meanings[0].keys()) != ["zi", "meaning", "themes", "flag"]:
    faults.append(f"header {list(meanings[0].keys())}")
seen = set()
for n, r in enumerate(meanings, 2):
    zi, meaning, themes = r["zi"], r["meaning"], r["themes"]
    if len(zi) != 1 or zi in seen:
        faults.append(f"line {n}: character {zi!r} (twice or not one character)")
    seen.add(zi)
    if len(meaning) > 24 or "；寓意" not in meaning or meaning.startswith("；"):
        faults.append(f"line {n}: {zi} meaning {meaning!r}")
    if any(c in meaning for c in "\t\"'。"):
        faults.append(f"line {n}: {zi} meaning holds a tab, quote or full stop")
    parts = themes.split("、")
    if not 1 <= len(parts) <= 3 or not set(parts) <= THEMES or len(set(parts)) != len(parts):
        faults.append(f"line {n}: {zi} themes {themes!r}")
    if len(r["flag"]) > 20:
        faults.append(f"line {n}: {zi} flag longer than 20 characters")

out = {r["zi"] for r in rows("pool_review.tsv") if r["verdict"] == "out"}
pool = {r["zi"] for r in rows("pool.tsv")}
offered = pool | {r["zi"] for r in rows("name_chars.tsv") if r["zi"] not in out}
for zi in sorted(offered - seen):
    faults.append(f"{zi} has no meaning")
for zi in sorted(seen - offered):
    faults.append(f"{zi} has a meaning but is never offered")
for zi in sorted(pool):
    if zi in seen and next(r for r in meanings if r["zi"] == zi)["flag"]:
        faults.append(f"pool character {zi} is flagged")
for f in faults[:20]:
    print(f, file=sys.stderr)
flagged = sum(1 for r in meanings if r["flag"])
print(f"{len(meanings)} meanings, {flagged} flagged, {len(faults)} faults")
sys.exit(1 if faults else 0)
