"""The window on a desktop, checked on the real program through X and the accessibility bus.

  atspi-desktop.py QINGHE_BINARY place
      resized to 1200 x 700 (as a window manager would) and closed with 关闭软件, the window
      opens at 1200 x 700; the chart page's save dialog speaks Chinese (保存, 取消).
  atspi-desktop.py QINGHE_BINARY scaled
      on a 1920 x 1080 screen at QT_SCALE_FACTOR=2, the whole window is on the screen.

Runs inside a session bus and an X server of its own (see the tests' command lines).
"""

import subprocess
import sys

import pyatspi

from atspi_window import button, click, control, go, press, program_env, start, text_of, wait_for

TITLE = "青禾生辰八字取名软件"


def frame_of(app):
    return app[0]


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def resize(width, height):
    window = subprocess.run(["xdotool", "search", "--sync", "--name", TITLE],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowsize", window, str(width), str(height)], check=True)


def quit_program(app, process, failures):
    go(app, "宝宝取名")
    press(app, "关闭软件")
    if process.wait(30) != 0:
        failures.append(f"the program ended with {process.returncode}")


def dialog_buttons(app):
    """The buttons, by caption, of a window of the program other than the main one."""
    for window in app:
        if window is None or window.name == TITLE:
            continue
        buttons = {}
        stack = [window]
        while stack:
            node = stack.pop()
            if node.getRoleName() == "push button":
                buttons[node.name.replace("&", "")] = node
            stack.extend(c for c in node if c is not None)
        if buttons:
            return buttons
    return None


def check_place(binary, failures):
    env = program_env()
    process, app = start(binary, env)
    wait_for("the window", lambda: button(app, "关闭软件"))
    resize(1200, 700)
    try:
        wait_for("1200 x 700", lambda: extents(frame_of(app))[2:] == (1200, 700), 10)
    except SystemExit:
        failures.append(f"not resized: {extents(frame_of(app))}")
    quit_program(app, process, failures)

    process, app = start(binary, env)
    try:
        wait_for("the size it was left at",
                 lambda: extents(frame_of(app))[2:] == (1200, 700), 10)
    except SystemExit:
        failures.append(f"reopened at {extents(frame_of(app))}, not 1200 x 700")

    # The chart page's save dialog: a chart first, then 保存 with the mouse, as a user would
    # (a dialog's own loop would hold up an AT-SPI action until it closes).
    go(app, "八字分析")
    press(app, "分析")
    wait_for("the chart", lambda: text_of(control(app, "八字报告")).strip(), 10)
    click(wait_for("保存", lambda: button(app, "保存")))
    buttons = {}
    try:
        buttons = wait_for("the save dialog", lambda: dialog_buttons(app), 10)
    except SystemExit:
        failures.append("no save dialog")
    for caption in ("保存", "取消"):
        if not any(name.split("(")[0] == caption for name in buttons):
            failures.append(f"the save dialog has no {caption}: {sorted(buttons)}")
    process.terminate()
    process.wait(30)


def check_scaled(binary, failures):
    process, app = start(binary, program_env(QT_SCALE_FACTOR="2"))
    wait_for("the window", lambda: button(app, "关闭软件"))
    x, y, width, height = extents(frame_of(app))
    # AT-SPI gives Qt's own (scaled) pixels: the screen is 960 x 540 of them.
    if x < 0 or y < 0 or x + width > 960 or y + height > 540:
        failures.append(f"the window {width} x {height} at {x}, {y} leaves the 960 x 540 screen")
    process.terminate()
    process.wait(30)


def main():
    binary, check = sys.argv[1], sys.argv[2]
    failures = []
    {"place": check_place, "scaled": check_scaled}[check](binary, failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{check}: as a desktop program should" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
