#!/usr/bin/env python3
"""qinghe-cli score as CSV reads back through Python's csv module, cell for cell, as the
tab-separated table, with a 生肖 and a 重名 cell for every name (the child of 2024-02-10 is a
龙, born after 立春): score_csv.py CLI NAMES_FILE. Prints "same" when it does."""
import csv
import io
import subprocess
import sys

cli, names = sys.argv[1], sys.argv[2]
args = [cli, "score", names, "--date", "2024-02-10", "--time", "08:30", "--sex", "男"]
tsv = subprocess.run(args, check=True, capture_output=True).stdout.decode("utf-8")
raw = subprocess.run(args + ["--csv"], check=True, capture_output=True).stdout
assert raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
assert b"\r\n" in raw and raw.count(b"\n") == raw.count(b"\r\n"), "not CR LF line ends"
rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))
expected = [line.split("\t") for line in tsv.rstrip("\n").split("\n")]
if rows != expected:
    print("differ:", rows, expected)
    sys.exit(1)
zodiac, bearers = rows[0].index("生肖"), rows[0].index("重名")
for row in rows[1:]:
    if not row[zodiac] or not (row[bearers].startswith("约") or row[bearers].endswith("人")):
        print("no 生肖 or 重名:", row)
        sys.exit(1)
print("same" if len(rows) == 5 else f"{len(rows)} rows")
