# SPDX-License-Identifier: MIT
"""Converts 100 DEM to EUR in the running sorvani through AT-SPI only.

The amount gets in by a middle-button paste of a spreadsheet cell ("100"
and a line break); the lists are used through their accessible table and an
item's action, "&Berechnen" through its action. The result must be read
from the result field and be announced by an event that carries what a
screen reader speaks; a wrong amount must raise an alert.
Run by run_atspi_test.sh, with DISPLAY and the accessibility bus set up.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import pyatspi  # noqa: E402
from atspi_driver import (act, action_names, application, descendant, enabled, press, set_text,  # noqa: E402
                          text_of, wait_for, window)

DEM, EUR = 3, 0
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


# The events through which a screen reader presents a text that appears away
# from the focus, and what it takes from each (Orca 43's rules): a
# notification that shows is spoken with its name or the labels inside it; a
# changed name or description is spoken from the event's own data, and only
# for the focused object; an announcement carries its text as its data.
HEARD_EVENTS = ("object:state-changed:showing", "object:property-change:accessible-name",
                "object:property-change:accessible-description", "object:announcement")


def heard_from(event):
    """The text a screen reader speaks for `event`, or None."""
    source = event.source
    if event.type == "object:state-changed:showing":
        if not event.detail1 or source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return None
        labels = [child.name for child in source if child is not None and child.getRole() == pyatspi.ROLE_LABEL]
        return source.name or " ".join(labels) or source.description or None
    if not isinstance(event.any_data, str):
        return None  # Qt 6.4 sends the changed object, not the new text
    if event.type.startswith("object:property-change:"):
        return event.any_data if source.getState().contains(pyatspi.STATE_FOCUSED) else None
    return event.any_data


def focused_name(root):
    found = pyatspi.findDescendant(root, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED))
    return found.name if found is not None else None


def main():
    app = wait_for(lambda: application("sorvani"))
    if not check(app is not None, "sorvani did not appear on the accessibility bus"):
        return
    frame = wait_for(lambda: window(app, "Haldovik Sorvani 1.2"))
    if not check(frame is not None, "no window 'Haldovik Sorvani 1.2'"):
        return
    check(frame.getRole() == pyatspi.ROLE_FRAME, "the main window is a %s, not a frame" % frame.getRoleName())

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
    set_text(amount, "100")

    check(not enabled(berechnen), "'Berechnen' is enabled before the lists are used")
    check(source.queryTable().addRowSelection(DEM), "the source list refused the row")
    cell = target.queryTable().getAccessibleAt(EUR, 0)
    check(action_names(cell), "the target list's item offers no action")
    act(cell, "Toggle")
    enabled_now = wait_for(lambda: True if enabled(berechnen) else None, 5)
    if not check(enabled_now, "selections through AT-SPI did not enable 'Berechnen'"):
        return

    heard = []

    def on_event(event):
        text = heard_from(event)
        if text is not None:
            heard.append(text)

    for kind in HEARD_EVENTS:
        pyatspi.Registry.registerEventListener(on_event, kind)
    focus_before = focused_name(frame)
    press(berechnen)
    shown = wait_for(lambda: text_of(result) or None, 5)
    check(shown == "51.1292 EUR", "the result field shows %r" % shown)
    wait_for(lambda: True if "51.1292 EUR" in heard else None, 5)
    check("51.1292 EUR" in heard, "the result was not announced (heard: %r)" % heard)
    check(focused_name(frame) == focus_before, "announcing the result moved the focus")
    for kind in HEARD_EVENTS:
        pyatspi.Registry.deregisterEventListener(on_event, kind)

    # A wrong amount: the warning is an alert that carries its text.
    set_text(amount, "1.000,5")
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
