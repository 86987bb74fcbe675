# SPDX-License-Identifier: MIT
"""Converts 100 DEM to EUR in the running sorvani through AT-SPI only.

The amount gets in by a middle-button paste of a spreadsheet cell ("100"
and a line break); the lists are used through their accessible table and an
item's action, "&Berechnen" through its action. The result must be read
from the result field and be announced; a wrong amount must raise an alert.
Run by run_atspi_test.sh, with DISPLAY and the accessibility bus set up.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEM, EUR = 3, 0
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def pump(seconds):
    """Lets the AT-SPI events of the next `seconds` arrive."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        pump(0.2)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "sorvani":
            return app
    return None


def descendant(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a.getRole() == role and (name is None or a.name == name), breadth_first=True)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def enabled(accessible):
    return accessible.getState().contains(pyatspi.STATE_ENABLED)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def main():
    app = wait_for(application)
    if not check(app is not None, "sorvani did not appear on the accessibility bus"):
        return
    window = wait_for(lambda: next((child for child in app if child.name == "Haldovik Sorvani 1.2"), None))
    if not check(window is not None, "no window 'Haldovik Sorvani 1.2'"):
        return
    check(window.getRole() == pyatspi.ROLE_FRAME, "the main window is a %s, not a frame" % window.getRoleName())
    frame = window

    amount = descendant(frame, pyatspi.ROLE_TEXT, "Betrag")
    result = descendant(frame, pyatspi.ROLE_TEXT, "Ergebnis")
    source = descendant(frame, pyatspi.ROLE_LIST, "Ausgangswährung") or descendant(
        frame, pyatspi.ROLE_TABLE, "Ausgangswährung")
    target = descendant(frame, pyatspi.ROLE_LIST, "Zielwährung") or descendant(
        frame, pyatspi.ROLE_TABLE, "Zielwährung")
    berechnen = descendant(frame, pyatspi.ROLE_PUSH_BUTTON, "Berechnen")
    for control, name in ((amount, "Betrag"), (result, "Ergebnis"), (source, "Ausgangswährung"),
                          (target, "Zielwährung"), (berechnen, "Berechnen")):
        if not check(control is not None, "no control named '%s'" % name):
            return

    # A spreadsheet cell in the X selection, pasted with the middle button.
    subprocess.run(["xclip", "-selection", "primary"], input=b"100\r\n", check=True)
    x, y, width, height = amount.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width - 4), str(y + height // 2), "click", "2"],
                   check=True)
    wait_for(lambda: True if text_of(amount) == "100" else None, 5)
    check(text_of(amount) == "100", "the middle-button paste left %r in the amount" % text_of(amount))
    amount.queryEditableText().setTextContents("100")

    check(not enabled(berechnen), "'Berechnen' is enabled before the lists are used")
    check(source.queryTable().addRowSelection(DEM), "the source list refused the row")
    cell = target.queryTable().getAccessibleAt(EUR, 0)
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(names, "the target list's item offers no action")
    action.doAction(names.index("Toggle") if "Toggle" in names else 0)
    enabled_now = wait_for(lambda: True if enabled(berechnen) else None, 5)
    if not check(enabled_now, "selections through AT-SPI did not enable 'Berechnen'"):
        return

    announced = []

    def on_description(event):
        announced.append(event.source.description)

    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    press(berechnen)
    shown = wait_for(lambda: text_of(result) or None, 5)
    check(shown == "51.1292 EUR", "the result field shows %r" % shown)
    wait_for(lambda: True if "51.1292 EUR" in announced else None, 5)
    check("51.1292 EUR" in announced, "the result was not announced (descriptions: %r)" % announced)
    pyatspi.Registry.deregisterEventListener(on_description, "object:property-change:accessible-description")

    # A wrong amount: the warning is an alert that carries its text.
    amount.queryEditableText().setTextContents("1.000,5")
    press(berechnen)
    alert = wait_for(lambda: descendant(app, pyatspi.ROLE_ALERT), 5)
    if check(alert is not None, "no alert for the wrong amount"):
        label = descendant(alert, pyatspi.ROLE_LABEL, "Der eingegebene Betrag ist fehlerhaft!")
        check(label is not None or "fehlerhaft" in (alert.description or ""), "the alert lacks its text")
        ok = descendant(alert, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if check(ok is not None, "the alert has no OK button"):
            press(ok)
            cleared = wait_for(lambda: True if text_of(result) == "" else None, 5)
            check(cleared, "the result was not cleared after the warning")


main()
if failures:
    sys.exit(1)
print("AT-SPI end-to-end: passed")
