#!/usr/bin/env python3
"""What poetry mode gives a parent from a famous poem: for each poem of a list of famous poems
and each of four surname-and-sex pairs (林 girls, 王 boys, 陈 girls, 赵 boys), the names of
qinghe-cli generate --mode poetry (五行喜用 off, as a parent starting out). Prints one line a
poem and pair, then the medians: names per poem and pair, distinct last characters, and the
poems with a pair that gets nothing. With --check it fails unless the median is at least 8
names and 4 distinct last characters and at most two poems leave a pair empty.

Usage: poem_yield.py CLI POEMS.tsv WORKDIR [--check]
"""
import os
import statistics
import subprocess
import sys

# Famous poems parents name from, by title and author as the collection has them.
POEMS = [
    ("关雎", "佚名"), ("桃夭", "佚名"), ("静女", "佚名"), ("淇奥", "佚名"), ("采薇", "佚名"),
    ("山居秋暝", "王维"), ("望岳", "杜甫"), ("锦瑟", "李商隐"), ("枫桥夜泊", "张继"),
    ("登鹳雀楼", "王之涣"), ("青玉案·东风夜放花千树", "辛弃疾"),
    ("定风波·莫听穿林打叶声", "苏轼"),
]
PAIRS = [("林", "女"), ("王", "男"), ("陈", "女"), ("赵", "男")]


def poem_texts(path):
    texts = {}
    with open(path, encoding="utf-8") as f:
        head = f.readline().rstrip("\n").split("\t")
        for line in f:
            row = dict(zip(head, line.rstrip("\n").split("\t")))
            key = (row["d_title"], row["d_author"])
            texts.setdefault(key, row["d_nr"].replace("\\n", "\n"))
    return texts


def main():
    cli, collection, work = sys.argv[1:4]
    check = "--check" in sys.argv[4:]
    os.makedirs(work, exist_ok=True)
    texts = poem_texts(collection)
    counts, lasts, empty = [], [], set()
    for title, author in POEMS:
        text = texts.get((title, author))
        if text is None:
            sys.exit(f"{title} by {author} is not in the collection")
        path = os.path.join(work, f"{title}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        for surname, sex in PAIRS:
            run = subprocess.run([cli, "generate", surname, "--mode", "poetry", "--poem-file",
                                  path, "--sex", sex], capture_output=True, text=True)
            names = [line.split("(")[0] for line in run.stdout.splitlines() if line.strip()]
            last = {name[-1] for name in names}
            counts.append(len(names))
            lasts.append(len(last))
            if not names:
                empty.add(title)
            print(f"{title}\t{surname}{sex}\t{len(names)}\t{len(last)}\t{' '.join(names[:12])}")
    median_names, median_last = statistics.median(counts), statistics.median(lasts)
    print(f"median names {median_names}, median last characters {median_last}, "
          f"poems with an empty pair {len(empty)}: {' '.join(sorted(empty))}")
    if check and (median_names < 8 or median_last < 4 or len(empty) > 2):
        sys.exit("poetry mode gives too little from famous poems")


if __name__ == "__main__":
    main()
