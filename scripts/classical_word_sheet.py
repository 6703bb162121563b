#!/usr/bin/env python3
"""Joins the candidates of the classical name words with the two reviewers' blind sheets into
data/names/classical_words.tsv, in the form of data/names/poem_words.tsv: word, line, poem
(author《title》), the joint verdict and sex, then each reviewer's verdict, sex and reason.

A reviewer's sheet has the columns word, boy, girl (keep or out) and reason, one line per
candidate of a batch in the batch's order. A word is kept for a sex when both reviewers keep
it for that sex: 两 when it is kept for boys and for girls, 男 or 女 for one. A word the two
split on (one keeps it, the other not) went to a third reviewer (sheets batch-*-C.tsv): it is
then kept for a sex when two of the three keep it for that sex.

Usage: python3 scripts/classical_word_sheet.py CANDIDATES.tsv SHEETS_DIR > classical_words.tsv
where SHEETS_DIR holds batch-N-A.tsv and batch-N-B.tsv for the batches batch-N.tsv of the
candidates.
"""
import glob
import os
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    return rows[0], rows[1:]


def sex_of(boy, girl):
    return "两" if boy and girl else "男" if boy else "女" if girl else ""


def main():
    head, candidates = read(sys.argv[1])
    column = {name: i for i, name in enumerate(head)}
    reviews = {"A": {}, "B": {}, "C": {}}
    for who in reviews:
        for path in sorted(glob.glob(os.path.join(sys.argv[2], f"batch-*-{who}.tsv"))):
            sheet_head, rows = read(path)
            if sheet_head != ["word", "boy", "girl", "reason"]:
                sys.exit(f"{path}: header {sheet_head}")
            for word, boy, girl, reason in rows:
                reviews[who][word] = (boy == "keep", girl == "keep", reason)
    print("word\tline\tpoem\tverdict\tsex\tverdict_a\tsex_a\treason_a\tverdict_b\tsex_b\treason_b"
          "\tverdict_c\tsex_c\treason_c")
    for row in candidates:
        word = row[column["word"]]
        if word not in reviews["A"] or word not in reviews["B"]:
            sys.exit(f"{word}: not reviewed by both")
        a, b = reviews["A"][word], reviews["B"][word]
        c = reviews["C"].get(word)
        if c is None:
            boy, girl = a[0] and b[0], a[1] and b[1]
        else:  # two of three
            boy = a[0] + b[0] + c[0] >= 2
            girl = a[1] + b[1] + c[1] >= 2
        poem = f"{row[column['author']]}《{row[column['title']]}》"
        cells = [word, row[column["line"]], poem, "keep" if boy or girl else "out",
                 sex_of(boy, girl)]
        for boy_r, girl_r, reason in (a, b):
            cells += ["keep" if boy_r or girl_r else "out", sex_of(boy_r, girl_r), reason]
        cells += (["keep" if c[0] or c[1] else "out", sex_of(c[0], c[1]), c[2]] if c
                  else ["", "", ""])
        print("\t".join(cells))


if __name__ == "__main__":
    main()
