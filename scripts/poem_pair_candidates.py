#!/usr/bin/env python3
"""The two-character given names poetry mode shows first that no reviewer has read yet: for
every poem of data/poetry/poems.tsv and each of four surname-and-sex pairs (林 girls, 王 boys,
陈 girls, 赵 boys), the first twenty names of qinghe-cli generate --mode poetry; prints the
given names and sexes missing from data/names/pair_review.tsv (name<TAB>sex, header first),
shuffled with a fixed seed so that a reviewer reads them in no telling order.

The review ran in rounds: a round's verdicts join pair_review.tsv, which changes what the
filter lets through and so what shows first; the next round reads what is new.

Usage: python3 scripts/poem_pair_candidates.py [build/bin/qinghe-cli] > batch.tsv
"""
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLI = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "qinghe-cli")
PAIRS = [("林", "女"), ("王", "男"), ("陈", "女"), ("赵", "男")]
SHOWN = 20


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        head = f.readline().rstrip("\n").split("\t")
        return [dict(zip(head, line.rstrip("\n").split("\t"))) for line in f]


def first_names(path):
    found = set()
    for surname, sex in PAIRS:
        run = subprocess.run([CLI, "generate", surname, "--mode", "poetry", "--poem-file", path,
                              "--sex", sex], capture_output=True, text=True, check=True)
        for line in run.stdout.splitlines()[:SHOWN]:
            given = line.split("(")[0][len(surname):]
            if len(given) == 2:
                found.add((given, sex))
    return found


def main():
    reviewed = {(r["name"], r["sex"]) for r in read_tsv(os.path.join(ROOT, "data", "names",
                                                                     "pair_review.tsv"))}
    with tempfile.TemporaryDirectory() as work:
        paths = []
        for i, poem in enumerate(read_tsv(os.path.join(ROOT, "data", "poetry", "poems.tsv"))):
            paths.append(os.path.join(work, f"{i}.txt"))
            with open(paths[-1], "w", encoding="utf-8") as f:
                f.write(poem["d_nr"].replace("\\n", "\n"))
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            shown = set().union(*pool.map(first_names, paths))
    new = sorted(shown - reviewed)
    random.Random(40).shuffle(new)
    print("name\tsex")
    for given, sex in new:
        print(f"{given}\t{sex}")
    print(f"{len(shown)} names shown first, {len(new)} not reviewed", file=sys.stderr)


if __name__ == "__main__":
    main()
