#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reaches Sorvani's main window through the accessibility bus (AT-SPI),
the one way in on a compositor without input devices.

drive_window.py window   waits until the window is there
drive_window.py answer   types an amount into "Betrag", reads it back and
                         presses "Schließen"
drive_window.py result   prints the text in "Ergebnis" once there is one,
                         then presses "Schließen"
Exit status 0 when the window did each step; a message otherwise."""
import sys
import time

import pyatspi


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"no {what} after {seconds} s")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "sorvani":
            return app
    return None


def main_window(app):
    for window in app:
        if window is not None and window.name == "Haldovik Sorvani 1.2":
            return window
    return None


def child(window, role, name):
    for widget in window:
        if widget.getRoleName() == role and widget.name == name:
            return widget
    sys.exit(f"the window has no {role} named {name!r}")


def text_of(widget):
    return widget.queryText().getText(0, -1)


def press(window, name):
    action = child(window, "push button", name).queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit(f"{name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


mode = sys.argv[1] if len(sys.argv) > 1 else ""
app = wait_for("accessible application 'sorvani'", application)
window = wait_for("window 'Haldovik Sorvani 1.2'", lambda: main_window(app))
if mode == "window":
    pass
elif mode == "answer":
    amount = child(window, "text", "Betrag")
    amount.queryEditableText().setTextContents("100")
    if text_of(amount) != "100":
        sys.exit(f"'Betrag' holds {text_of(amount)!r} after typing 100")
    press(window, "Schließen")
elif mode == "result":
    result = child(window, "text", "Ergebnis")
    print(wait_for("result in 'Ergebnis'", lambda: text_of(result), seconds=10))
    press(window, "Schließen")
else:
    sys.exit(__doc__)
