#!/usr/bin/env python3
"""Lists the words of the poem collection a reviewer judges for poetry mode: every two
characters side by side in a line, both offered by generation (table word, Aflag empty or
2) and one of them only by poetry mode (Aflag 2), that jieba's dictionary has as a word
other than a proper name (ns nt nrt nrfg) or an everyday word (the name filter's rule: a
noun, verb, adverb ... used at least 20 times, unless data/filter/name_words.tsv keeps it).
Prints a tab-separated sheet (word, line, title, author, poems), most used first; each
word's line is the first of the collection that holds it. The reviewed sheet is
data/names/poem_words.tsv.

Usage: python3 scripts/poem_word_candidates.py [build/bin] > candidates.tsv
"""
import collections
import os
import re
import sqlite3
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin")
JIEBA = "/usr/lib/python3/dist-packages/jieba/dict.txt"
PROPER = {"ns", "nt", "nrt", "nrfg"}
EVERYDAY = set("n nz ns nt s v vn vd t f m q r d c p u l i".split())


def dictionary_words():
    with open(os.path.join(ROOT, "data", "filter", "name_words.tsv"), encoding="utf-8") as f:
        good = {line.split("\t")[0] for line in f}
    words = set()
    with open(JIEBA, encoding="utf-8") as f:
        for line in f:
            word, frequency, tag = line.split()
            everyday = int(frequency) >= 20 and tag in EVERYDAY and word not in good
            if len(word) == 2 and tag not in PROPER and not everyday:
                words.add(word)
    return words


def main():
    names = sqlite3.connect(os.path.join(BIN, "Redoviv.dll"))
    poems = sqlite3.connect(os.path.join(BIN, "TalBirth.dll"))
    offered = dict(names.execute("select zi, Aflag from word where Aflag is null or Aflag = 2"))
    words = dictionary_words()
    uses = collections.Counter()
    first = {}
    for text, title, author in poems.execute("select d_nr, d_title, d_author from sg order by d_num"):
        for line in re.split(r"[^\u4e00-\u9fff]+", text):
            for a, b in zip(line, line[1:]):
                if a == b or a not in offered or b not in offered:
                    continue
                if offered[a] != 2 and offered[b] != 2 or a + b not in words:
                    continue
                uses[a + b] += 1
                first.setdefault(a + b, (line, title, author))
    print("word\tline\ttitle\tauthor\tpoems")
    for word, n in sorted(uses.items(), key=lambda kv: (-kv[1], kv[0])):
        print("\t".join((word, *first[word], str(n))))


if __name__ == "__main__":
    main()
