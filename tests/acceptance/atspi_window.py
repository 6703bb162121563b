"""Driving the real window through the accessibility bus (AT-SPI), as a screen reader does:
the program found on the bus, its controls found by what a screen reader announces, set and
read through their AT-SPI interfaces, and clicked or typed at with X input where a user would.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

KEY_SYMS = {"Down": 0xFF54, "Up": 0xFF52, "Escape": 0xFF1B}


def program_env(**more):
    """The environment of a run: the user's files in a folder of its own, the X platform with
    its accessibility bridge on."""
    home = tempfile.mkdtemp(prefix="qinghe-atspi-")
    env = dict(os.environ, XDG_DATA_HOME=f"{home}/data", XDG_CONFIG_HOME=f"{home}/config",
               QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QINGHE_TODAY="2024-02-10")
    env.update(more)
    return env


def wait_for(what, get, seconds=30.0):
    end = time.monotonic() + seconds
    while True:
        try:
            value = get()
            if value:
                return value
        except Exception:  # the tree changes under us while the window builds
            pass
        if time.monotonic() > end:
            raise SystemExit(f"gave up waiting for {what}")
        time.sleep(0.1)


def the_program():
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.childCount > 0 and app[0].name:
                return app
        return None

    return wait_for("the program on the accessibility bus", find)


def showing(node, depth=0):
    """The nodes under `node` that are on the screen."""
    if depth > 40:
        return
    for child in node:
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        yield from showing(child, depth + 1)


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def control(app, name):
    """The control a screen reader announces as `name`: its own name, or for a combo box (which
    Qt names by its value) the first label it is labelled by."""
    found = []
    for node in showing(app):
        role = node.getRoleName()
        if role in ("text", "check box") and node.name == name:
            found.append(node)
        elif role == "combo box" and labels_of(node)[:1] == [name]:
            found.append(node)
    if len(found) != 1:
        raise SystemExit(f"{len(found)} controls announced as {name!r} on the page shown")
    return found[0]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def value_of(node):
    role = node.getRoleName()
    if role == "check box":
        return node.getState().contains(pyatspi.STATE_CHECKED)
    if role == "text":
        return text_of(node)
    return node.name  # a combo box is named by what it shows


def key(name):
    pyatspi.Registry.generateKeyboardEvent(KEY_SYMS[name], None, pyatspi.KEY_SYM)


def click(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2, "b1c")


def set_value(app, name, value):
    node = control(app, name)
    role = node.getRoleName()
    if role == "check box":
        if value_of(node) != value:
            node.queryAction().doAction(0)
    elif role == "text":
        node.queryEditableText().setTextContents(value)
    elif edit := next((c for c in node if c.getRoleName() == "text"), None):  # editable combo
        edit.queryEditableText().setTextContents(value)
    else:  # a list to choose from, with the keyboard, as a user without a mouse would
        click(node)  # opens its list, and gives the window the keyboard
        wait_for(f"{name} open", lambda: node.getState().contains(pyatspi.STATE_EXPANDED))
        key("Escape")
        wait_for(f"{name} focused", lambda: node.getState().contains(pyatspi.STATE_FOCUSED))
        for direction in ("Down", "Up"):
            for _ in range(40):
                if node.name == value:
                    break
                before = node.name
                key(direction)
                try:
                    wait_for(f"{name} to move", lambda: node.name != before, 2)
                except SystemExit:
                    break
    wait_for(f"{name} = {value!r}", lambda: value_of(control(app, name)) == value, 5)


def button(app, name):
    """A push button, or a page's toolbar button (a check box, checked for the page shown)."""
    for node in showing(app):
        if node.getRoleName() in ("push button", "check box") and node.name == name:
            return node
    return None


def press(app, name):
    wait_for(f"the button {name}", lambda: button(app, name)).queryAction().doAction(0)


def go(app, page):
    """Shows a page by its toolbar button, and waits until the button says it is shown."""
    press(app, page)
    wait_for(f"the page {page}",
             lambda: button(app, page).getState().contains(pyatspi.STATE_CHECKED), 10)


def start(binary, env):
    """Starts the program and finds it on the bus. On a loaded machine the X server xvfb-run
    started may not take connections yet, and the program ends at once: it is started again,
    for up to 30 s."""
    end = time.monotonic() + 30
    while True:
        process = subprocess.Popen([binary], env=env)
        try:
            process.wait(2)
        except subprocess.TimeoutExpired:
            return process, the_program()  # still running: it has its window
        if time.monotonic() > end:
            raise SystemExit(f"the program ended at start with {process.returncode}")
        time.sleep(0.5)




def finish(process, failures, passed):
    """Ends the program, says each failure, and gives the script's exit status."""
    process.terminate()
    process.wait(30)
    for failure in failures:
        print(failure, file=sys.stderr)
    print(passed if not failures else "FAILED")
    return 1 if failures else 0
