"""One birth through the accessibility bus, as a screen reader user meets it.

Drives the real window over AT-SPI (what Orca reads): the birth is typed on the naming page into
the controls found by their accessible names (a combo box by the label it is labelled by), the
chart, name-analysis and poetry pages are read the same way, the program is closed with its own
button and started again, and the birth must still be there.

Usage: atspi-one-birth.py QINGHE_BINARY
Runs inside a session bus and an X server of its own (see the test's command line); the user's
files go to a temporary folder.
"""

import sys

from atspi_window import (control, finish, go, press, program_env, set_value, start, value_of,
                          wait_for)

BIRTH = {
    "姓氏": "林",
    "性别": "女",
    "出生年": "2025",
    "出生月": "3",
    "出生日": "8",
    "出生时辰": "巳 9",
    "出生分钟": "30",
    "出生地": "浙江杭州市",
    "子时换日": True,
}
PAGES = ["宝宝取名", "八字分析", "名字分析", "诗词取名"]


def read_birth(app):
    return {name: value_of(control(app, name)) for name in BIRTH}


def main():
    binary = sys.argv[1]
    env = program_env()
    failures = []

    process, app = start(binary, env)
    wait_for("the naming page", lambda: control(app, "姓氏"))
    for name, value in BIRTH.items():
        set_value(app, name, value)
    for page in PAGES:
        go(app, page)
        try:
            seen = wait_for(f"the birth on {page}", lambda: (b := read_birth(app)) == BIRTH and b)
        except SystemExit:
            seen = read_birth(app)
        if seen != BIRTH:
            failures.append(f"{page}: {seen}")
    go(app, "宝宝取名")
    press(app, "关闭软件")
    if process.wait(30) != 0:
        failures.append(f"the program ended with {process.returncode}")

    process, app = start(binary, env)
    for page in reversed(PAGES):
        go(app, page)
        try:
            wait_for(f"the birth again on {page}", lambda: read_birth(app) == BIRTH, 10)
        except SystemExit:
            failures.append(f"after a restart, {page}: {read_birth(app)}")
    return finish(process, failures, "one birth on every page, read through AT-SPI")


if __name__ == "__main__":
    sys.exit(main())
