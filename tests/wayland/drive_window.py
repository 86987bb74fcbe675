#!/usr/bin/python3
"""Drives Sorvani's main window through the accessibility bus (AT-SPI), the
one way in left on a compositor without input devices: finds the window,
types an amount into "Betrag", reads it back and presses "Schließen".
Exit status 0 when the window answered each step; a message otherwise."""
import sys
import time

import pyatspi


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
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


app = wait_for("accessible application 'sorvani'", application)
window = wait_for("window 'Haldovik Sorvani 1.2'", lambda: main_window(app))

amount = child(window, "text", "Betrag")
amount.queryEditableText().setTextContents("100")
typed = amount.queryText().getText(0, -1)
if typed != "100":
    sys.exit(f"'Betrag' holds {typed!r} after typing 100")

close = child(window, "push button", "Schließen")
action = close.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
if "Press" not in names:
    sys.exit(f"'Schließen' offers no Press action, only {names}")
action.doAction(names.index("Press"))
