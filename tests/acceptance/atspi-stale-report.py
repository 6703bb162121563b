"""A report never outlives its inputs, checked through the accessibility bus on the real window.

On 名字分析 the parent analyses 林 书仪, then types 书瑶 and the minute 75 and presses 详细分析.
The refusal is said in Chinese and dismissed with its button; then the report area must no
longer hold 书仪's report, and 保存 must be off, so that nothing saved under 林书瑶 is 书仪's.

Usage: atspi-stale-report.py QINGHE_BINARY
Runs inside a session bus and an X server of its own (see the test's command line); the user's
files go to a temporary folder.
"""

import sys

import pyatspi

from atspi_window import (button, control, finish, go, press, program_env, set_value, showing,
                          start, text_of, wait_for)

BIRTH = {"姓氏": "林", "名字": "书仪", "性别": "女", "出生年": "2025", "出生月": "3",
         "出生日": "8", "出生时辰": "巳 9", "出生分钟": "30"}


def report(app):
    return next(node for node in showing(app)
                if node.getRoleName() == "text" and node.name == "姓名分析报告")


def refusal(app):
    """The message box's text, once it is up: a window of the program's other than the main."""
    for window in app:
        if window is None or window.getRoleName() not in ("alert", "dialog"):
            continue
        if not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        for node in showing(window):
            if node.getRoleName() == "label" and node.name:
                return node.name
    return None


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def main():
    binary = sys.argv[1]
    failures = []
    process, app = start(binary, program_env())
    wait_for("the naming page", lambda: control(app, "姓氏"))
    go(app, "名字分析")
    for name, value in BIRTH.items():
        set_value(app, name, value)
    press(app, "详细分析")
    first = wait_for("书仪's report", lambda: "书仪" in text_of(report(app)) and text_of(report(app)))
    if not enabled(button(app, "保存")):
        failures.append("保存 is off after a report")

    set_value(app, "名字", "书瑶")
    set_value(app, "出生分钟", "75")
    press(app, "详细分析")
    said = wait_for("the refusal", lambda: refusal(app))
    if "75" not in said or "0到59" not in said:
        failures.append(f"the refusal says {said!r}")
    press(app, "确定")
    wait_for("the refusal gone", lambda: refusal(app) is None, 10)
    shown = text_of(report(app))
    if shown == first or "书仪" in shown:
        failures.append("书仪's report is still shown under 书瑶")
    if enabled(button(app, "保存")):
        failures.append("保存 stays on with no report for 林书瑶")
    return finish(process, failures, "no report outlives its inputs, read through AT-SPI")


if __name__ == "__main__":
    sys.exit(main())
