#!/usr/bin/env python3
"""qinghe-cli chart and name with --pdf: the PDF's text layer (pdftotext) holds every line the
same command prints without --pdf but its rules and greeting (a table's row as its cells), reads
back as the characters drawn (never as the look-alike Kangxi radicals), carries the title, 乾造
or 坤造, the chart picture's texts, a name's meanings and the page numbers, has no rules of "="
or "-" and no greeting, has the expected number of A4 pages, and renders (pdftoppm).
Usage: pdf_report.py CLI WORKDIR.
Prints "ok" when all hold."""
import os
import re
import subprocess
import sys

cli, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
BIRTH = ["--date", "1992-10-12", "--time", "16:00", "--sex", "女", "--now", "2026"]
RADICALS = re.compile("[\u2e80-\u2fdf]")
faults = []


def run(args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode("utf-8")


def squeeze(text):
    return re.sub(r"\s+", "", text)


def flat_cells(text):
    """The text as the designed page has it: no blanks, and a row's label without its colon,
    the 【】 of a heading dropped."""
    return re.sub(r"[\s：:【】]", "", text)


RULE = re.compile(r"^<[-=]{3,}.*[-=]{3,}>$")


def report_lines(lines):
    """The lines the paper must hold: the report's, without its rules and greeting."""
    kept, greeting = [], False
    for i, line in enumerate(lines):
        if RULE.match(line.strip()):
            greeting = not greeting and i + 1 < len(lines) and lines[i + 1].startswith("友情提示")
            continue
        if not greeting and line.strip():
            kept.append(line)
    return kept


def check(name, args, title, pages, meaning=None):
    pdf = os.path.join(work, name + ".pdf")
    if os.path.exists(pdf):
        os.remove(pdf)
    lines = run([cli] + args).splitlines()
    out = subprocess.run([cli] + args + ["--pdf", pdf], capture_output=True)
    if out.returncode != 0 or out.stdout:
        faults.append(f"{name}: exit {out.returncode}, stdout {out.stdout[:80]!r}")
        return
    info = run(["pdfinfo", pdf])
    if f"Title:           {title}" not in info:
        faults.append(f"{name}: title not {title}")
    if "595 x 842 pts (A4)" not in info:
        faults.append(f"{name}: not A4")
    count = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    if count != pages:
        faults.append(f"{name}: {count} pages, not {pages}")
    text = run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"])
    flat = squeeze(text)
    cells = flat_cells(text)
    if RADICALS.search(text):
        faults.append(f"{name}: radicals in the text layer: {set(RADICALS.findall(text))}")
    for line in report_lines(lines):
        if flat_cells(line).rstrip(",，") not in cells and not all(
            flat_cells(cell).rstrip(",，") in cells for cell in line.split()
        ):
            faults.append(f"{name}: line missing: {line}")
    # A document, not the text report: no rules, no greeting; a name report's meanings.
    for rule in ("=====", "-----", "友情提示", "首先非常感谢"):
        if rule in text:
            faults.append(f"{name}: {rule} on paper")
    if meaning:
        for line in run([cli, "meaning", meaning]).splitlines()[1:]:
            if squeeze(line) not in flat:
                faults.append(f"{name}: meaning missing: {line}")
    if ("坤造" if "女" in args else "乾造") not in flat:
        faults.append(f"{name}: no 乾造/坤造 under the title")
    for word in ["十神", "藏干", "纳音", "五行个数", "喜用", title.split("：")[1]] + [
        f"第{n}页／共{pages}页" for n in range(1, pages + 1)
    ]:
        if word not in flat:
            faults.append(f"{name}: {word} missing")
    png = os.path.join(work, name)
    subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", pdf, png], check=True)
    if not any(f.startswith(name) and f.endswith(".png") for f in os.listdir(work)):
        faults.append(f"{name}: page 1 did not render")


check("chart", ["chart"] + BIRTH + ["--surname", "李", "--given", "清秋"], "八字分析：李清秋", 2)
check("chart-unnamed", ["chart"] + BIRTH, "八字分析：1992年10月12日16点00分出生（女）", 2)
check("name", ["name", "李", "清秋"] + BIRTH, "姓名分析：李清秋", 3, "李清秋")
check("name-window", ["name", "李", "清秋", "--window"] + BIRTH, "姓名分析：李清秋", 2, "李清秋")
# "-" writes the same PDF to stdout.
piped = subprocess.run([cli, "chart"] + BIRTH + ["--pdf", "-"], check=True, capture_output=True)
if not piped.stdout.startswith(b"%PDF-") or not piped.stdout.rstrip().endswith(b"%%EOF"):
    faults.append("--pdf -: no PDF on stdout")
with open(os.path.join(work, "piped.pdf"), "wb") as f:
    f.write(piped.stdout)
if squeeze(run(["pdftotext", "-layout", os.path.join(work, "piped.pdf"), "-"])) != squeeze(
    run(["pdftotext", "-layout", os.path.join(work, "chart-unnamed.pdf"), "-"])
):
    faults.append("--pdf -: not the PDF of the file")
print("\n".join(faults) if faults else "ok")
