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
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import pyatspi  # noqa: E402
from atspi_driver import descendant, need, press, set_text, text_of, wait_for, wait_for_window  # noqa: E402


def control(window, role, name):
    return need(f"{pyatspi.Atspi.role_get_name(role)} named {name!r} in the window", descendant(window, role, name))


mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in ("window", "answer", "result"):
    sys.exit(__doc__)
app, window = wait_for_window("sorvani", "Haldovik Sorvani 1.2")
if mode == "answer":
    amount = control(window, pyatspi.ROLE_TEXT, "Betrag")
    set_text(amount, "100")
    if text_of(amount) != "100":
        sys.exit(f"'Betrag' holds {text_of(amount)!r} after typing 100")
    press(control(window, pyatspi.ROLE_PUSH_BUTTON, "Schließen"))
elif mode == "result":
    result = control(window, pyatspi.ROLE_TEXT, "Ergebnis")
    print(need("result in 'Ergebnis' after 10 s", wait_for(lambda: text_of(result) or None, seconds=10)))
    press(control(window, pyatspi.ROLE_PUSH_BUTTON, "Schließen"))
