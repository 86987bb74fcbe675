#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Clicks into the main window while one of its modal windows is open, then
closes that window by a key and presses a shortcut of the main window: the
shortcut must open its dialog, and its letter must not reach the amount
field. The click is a real one, made by a pointer of the compositor's own:
KWin's fake input (KWIN_CLICK, tests/desktops/KWinClick.cpp) or a virtual
device of GNOME Shell's (org.gnome.Shell.Eval), so that the compositor
handles it as a person's click; KWin then moves the X focus to the main
window. Keys are pressed with xdotool on the compositor's Xwayland, where
they reach the window with the X focus. The amount field is read through the
accessibility bus.

blocked_click.py gnome|kwin [KWIN_CLICK]
Prints what it saw, one line per case; exit status 1 on a failed check."""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from atspi_driver import act, application, descendant, need, pump, set_text, text_of, wait_for  # noqa: E402
from compositor_scripts import gnome_eval  # noqa: E402

MAIN = "Haldovik Sorvani 1.2"
desktop = sys.argv[1]
kwin_click = sys.argv[2] if len(sys.argv) > 2 else None
failures = []

# What opens the modal window (with the amount the field holds for it), the
# key that closes it, the shortcut pressed next and the dialog that must
# open. The source and target currencies are EUR and ITL: "1,2,3" is no
# amount, and 1E308 EUR overflows in lire.
CASES = [
    # opened by, title,        amount,  closed by, then,    opens
    ("alt+h", "Sorvani Hilfe", "",      "Return", "alt+a", "Info"),
    ("alt+a", "Info",          "",      "Escape", "alt+h", "Sorvani Hilfe"),
    ("alt+b", "Warnung",       "1,2,3", "Return", "alt+b", "Warnung"),
    ("alt+b", "Sorvani 1.2",   "1E308", "Escape", "alt+h", "Sorvani Hilfe"),
]

# Where to click in the main window's client area, first choice first: the
# label "Betrag:", its left end, the two flags; the first that no open
# window covers.
CLICK_POINTS = [(29, 16), (12, 16), (40, 240), (208, 240)]
# Seconds between the click and the key that closes the modal window, and
# between that and the shortcut: a person's pace. Keys that come at once can
# close the dialog before the program has heard of the click, and press the
# shortcut before Qt has given up waiting for the focus (a tenth of a
# second), which both hide the fault.
SETTLE = 0.5
# How far a window manager's frame reaches beyond a client area, at most.
FRAME = {"top": 40, "side": 10}


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: %s: %s" % (desktop, message), file=sys.stderr)
    return condition


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def shown_window(title):
    """The id of the program's shown X window titled `title`, or None. GNOME
    Shell 48 draws the title bars in windows of their own with the same
    titles (mutter-x11-frames): only the program's class counts."""
    for window in xdotool("search", "--onlyvisible", "--name", "^%s$" % title.replace(".", r"\.")).split():
        if program_class(window):
            return int(window)
    return None


def program_class(window):
    """Whether the X window has the program's class (WM_CLASS "sorvani")."""
    found = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True, text=True)
    return '"sorvani"' in found.stdout


def focused_window():
    found = xdotool("getwindowfocus")
    return int(found) if found.isdigit() else None


def window_name(window):
    return xdotool("getwindowname", str(window)) if window else "none"


def client_rect(window):
    geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", str(window)).splitlines())
    return int(geometry["X"]), int(geometry["Y"]), int(geometry["WIDTH"]), int(geometry["HEIGHT"])


def covered(point, window):
    x, y, width, height = client_rect(window)
    return (x - FRAME["side"] <= point[0] < x + width + FRAME["side"]
            and y - FRAME["top"] <= point[1] < y + height + FRAME["side"])


GNOME_POINTER = """
const Clutter = imports.gi.Clutter;
if (!global.sorvaniTestPointer)
    global.sorvaniTestPointer = Clutter.get_default_backend().get_default_seat()
        .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
const pointer = global.sorvaniTestPointer;
const now = () => imports.gi.GLib.get_monotonic_time();
"""


def pointer_in_xwayland(x, y):
    location = dict(line.split("=", 1) for line in xdotool("getmouselocation", "--shell").splitlines())
    return location.get("X") == str(x) and location.get("Y") == str(y)


def click(x, y):
    """A left click at (x, y) of the screen, through the compositor."""
    if desktop == "kwin":
        result = subprocess.run([kwin_click, str(x), str(y)], capture_output=True, text=True)
        return check(result.returncode == 0, "no click at %d,%d: %s" % (x, y, result.stderr.strip()))
    # As KWinClick.cpp does: the button goes down once Xwayland has the pointer there.
    gnome_eval(GNOME_POINTER + "pointer.notify_absolute_motion(now(), %d, %d);" % (x, y))
    if not check(wait_for(lambda: pointer_in_xwayland(x, y), 5), "the pointer did not arrive at %d,%d" % (x, y)):
        return False
    gnome_eval(GNOME_POINTER + "pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);"
               "pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);")
    return True


def click_into_main_window(main, blocking=None):
    """Clicks a point of the main window's client area that `blocking`
    (an X window id, or None) leaves free; returns that point, in the
    client area's coordinates."""
    x, y, _, _ = client_rect(main)
    for point in CLICK_POINTS:
        on_screen = (x + point[0], y + point[1])
        if blocking is None or not covered(on_screen, blocking):
            click(*on_screen)
            return point
    check(False, "'%s' covers every point to click in the main window" % window_name(blocking))
    return None


def qt_active_windows(app):
    """The windows that Qt counts as active, as the accessibility bus says."""
    return [w.name for w in app if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE)]


def run_case(app, main, amount_field, case):
    opened_by, title, amount, closed_by, then, opens = case
    # A click with no dialog open: the main window is active for the
    # compositor and for Qt alike, whatever the case before left behind.
    click_into_main_window(main)
    set_text(amount_field, amount)
    xdotool("key", opened_by)
    modal = wait_for(lambda: shown_window(title), 10)
    if not check(modal, "%s opened no '%s'" % (opened_by, title)):
        return
    if not check(wait_for(lambda: focused_window() == modal, 10), "'%s' never had the X focus" % title):
        return
    point = click_into_main_window(main, modal)
    # KWin moves the X focus to the main window; GNOME Shell keeps it on the dialog.
    if desktop == "kwin":
        wait_for(lambda: focused_window() == main, 5)
    after_click = window_name(focused_window())
    pump(SETTLE)
    xdotool("key", closed_by)
    if not check(wait_for(lambda: shown_window(title) is None, 5), "%s did not close '%s'" % (closed_by, title)):
        return
    pump(SETTLE)
    xdotool("key", then)
    dialog = wait_for(lambda: shown_window(opens), 10)
    typed = text_of(amount_field)
    print("%s: %s, click at %s of the main window (X focus then on '%s'), %s, %s: '%s' %s, amount field '%s'"
          % (desktop, opened_by, point, after_click, closed_by, then, opens, "opened" if dialog else "NOT opened",
             typed))
    check(dialog, "after %s, a click into the main window and %s, %s opened no '%s' (X focus on '%s', "
                  "Qt's active windows %s)" % (opened_by, closed_by, then, opens, window_name(focused_window()),
                                               qt_active_windows(app)))
    check(typed == amount, "after %s, a click into the main window and %s, %s left the amount field holding "
                           "'%s' instead of '%s'" % (opened_by, closed_by, then, typed, amount))
    if dialog:
        wait_for(lambda: focused_window() == dialog, 5)
        xdotool("key", "Return")
        check(wait_for(lambda: shown_window(opens) is None, 5), "Enter did not close '%s'" % opens)


def main():
    app = need("accessible application 'sorvani'", wait_for(lambda: application("sorvani")))
    window = need("window '%s'" % MAIN, wait_for(lambda: next(
        (w for w in app if w is not None and w.name == MAIN), None)))
    main_window = need("X window '%s'" % MAIN, wait_for(lambda: shown_window(MAIN)))
    for name, row in (("Ausgangswährung", 0), ("Zielwährung", 9)):  # EUR, ITL
        currencies = descendant(window, pyatspi.ROLE_LIST, name) or descendant(window, pyatspi.ROLE_TABLE, name)
        act(need("list '%s'" % name, currencies).queryTable().getAccessibleAt(row, 0), "Toggle")
    berechnen = need("button 'Berechnen'", descendant(window, pyatspi.ROLE_PUSH_BUTTON, "Berechnen"))
    need("'Berechnen' enabled", wait_for(lambda: berechnen.getState().contains(pyatspi.STATE_ENABLED), 10))
    amount_field = need("field 'Betrag'", descendant(window, pyatspi.ROLE_TEXT, "Betrag"))
    # The compositor has the window in hand once it has given it the focus.
    need("X focus on '%s'" % MAIN, wait_for(lambda: focused_window() == main_window, 10))
    for case in CASES:
        run_case(app, main_window, amount_field, case)


main()
if failures:
    sys.exit(1)
print("%s: every shortcut works after a click into the blocked main window" % desktop)
