#!/usr/bin/env python3
"""Lists the words of the poem collection a reviewer judges for poetry mode: every two
characters side by side in a line, both offered by generation (table word, Aflag empty or
2) and one of them only by poetry mode (Aflag 2), that jieba's dictionary has as a word
other than a proper name (ns nt nrt nrfg) or an everyday word (the name filter's rule: a
noun, verb, adverb ... used at least 20 times, unless data/filter/name_words.tsv keeps it).
Prints a tab-separated sheet (word, line, title, author, poems), most used first; each
word's line is the first of the collection that holds it. The reviewed sheet is
data/names/poem_words.tsv.

With --classical it casts wide for the classical name words (data/names/classical_words.tsv):
every pair of offered characters side by side, known to jieba or not, but no proper name,
everyday word, particle or bad word; with --everyday as well, only the everyday words that
rule left out (清风 远山 星河), for a second round of the same review.

Usage: python3 scripts/poem_word_candidates.py [--classical [--everyday]] [build/bin] > candidates.tsv
"""
import collections
import os
import re
import sqlite3
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLASSICAL = "--classical" in sys.argv[1:]
# With --classical: the pairs the classical rule leaves out only as everyday words (清风 远山
# 星河), a second sheet for the reviewers.
EVERYDAY_ONLY = "--everyday" in sys.argv[1:]
ARGS = [a for a in sys.argv[1:] if a not in ("--classical", "--everyday")]
BIN = ARGS[0] if ARGS else os.path.join(ROOT, "build", "bin")
JIEBA = "/usr/lib/python3/dist-packages/jieba/dict.txt"
PROPER = {"ns", "nt", "nrt", "nrfg"}
EVERYDAY = set("n nz ns nt s v vn vd t f m q r d c p u l i".split())
# The particles and pronouns of the classical language: a pair holding one is a fragment of
# its line, never a name word.
PARTICLES = set("之兮以其于而乎也者所与不无莫何焉哉矣亦乃则此彼我尔汝吾余曰谓维惟斯夫")


def dictionary_words():
    """jieba's two-character words: the name words (neither proper names nor everyday words)
    and the words ruled out."""
    with open(os.path.join(ROOT, "data", "filter", "name_words.tsv"), encoding="utf-8") as f:
        good = {line.split("\t")[0] for line in f}
    words, ruled_out, everyday_words = set(), set(), set()
    with open(JIEBA, encoding="utf-8") as f:
        for line in f:
            word, frequency, tag = line.split()
            if len(word) != 2:
                continue
            everyday = int(frequency) >= 20 and tag in EVERYDAY and word not in good
            (ruled_out if tag in PROPER or everyday else words).add(word)
            if everyday and tag not in PROPER:
                everyday_words.add(word)
    return words, ruled_out - everyday_words if EVERYDAY_ONLY else ruled_out, everyday_words


def bad_words():
    with open(os.path.join(ROOT, "data", "filter", "bad_words.tsv"), encoding="utf-8") as f:
        return {line.split("\t")[0] for line in f}


def is_candidate(a, b, offered, words, ruled_out, bad):
    if a == b or a not in offered or b not in offered:
        return False
    if not CLASSICAL:
        return (offered[a] == 2 or offered[b] == 2) and a + b in words
    if EVERYDAY_ONLY and a + b not in EVERYDAY_WORDS:
        return False
    return (a + b not in ruled_out and not (PARTICLES & {a, b})
            and not any(w in a + b for w in bad))


def main():
    names = sqlite3.connect(os.path.join(BIN, "Redoviv.dll"))
    poems = sqlite3.connect(os.path.join(BIN, "TalBirth.dll"))
    offered = dict(names.execute("select zi, Aflag from word where Aflag is null or Aflag = 2"))
    global EVERYDAY_WORDS
    words, ruled_out, EVERYDAY_WORDS = dictionary_words()
    bad = bad_words()
    uses = collections.Counter()
    first = {}
    for text, title, author, dynasty in poems.execute(
            "select d_nr, d_title, d_author, d_dynasty from sg order by d_num"):
        for line in re.split(r"[^\u4e00-\u9fff]+", text):
            for a, b in zip(line, line[1:]):
                if is_candidate(a, b, offered, words, ruled_out, bad):
                    uses[a + b] += 1
                    first.setdefault(a + b, (line, title, author) + ((dynasty,) if CLASSICAL else ()))
    print("word\tline\ttitle\tauthor\t" + ("dynasty\t" if CLASSICAL else "") + "poems")
    for word, n in sorted(uses.items(), key=lambda kv: (-kv[1], kv[0])):
        print("\t".join((word, *first[word], str(n))))


if __name__ == "__main__":
    main()
