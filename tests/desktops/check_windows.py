#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks Sorvani's windows in a running GNOME Shell or KWin session, started
the way a session starts programs. Opens each window through the
accessibility bus (the sessions have no keyboard or mouse), reads what the
compositor knows of it (GNOME Shell: org.gnome.Shell.Eval; KWin: a KWin
script through org.kde.kwin.Scripting, whose output lands in KWin's log),
and, with a dialog open, activates the main window and reads which window
has the keyboard focus.

check_windows.py gnome|kwin [KWIN_LOG]
Prints what it saw, one line per window; exit status 1 on a failed check."""
import json
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from atspi_driver import act, application, descendant, need, press, wait_for  # noqa: E402
from compositor_scripts import gnome_eval, kwin_script  # noqa: E402

MAIN = "Haldovik Sorvani 1.2"
desktop = sys.argv[1]
kwin_log = sys.argv[2] if len(sys.argv) > 2 else None
failures = []

# What each window offers: caption buttons (close, minimise, maximise), and
# where its frame's top-left corner goes (None: the compositor's choice).
# GNOME Shell attaches a modal dialog to its main window and places it there;
# KWin gives every dialog a minimise button (it minimises the main window
# with it) and ignores the hints that say otherwise.
EXPECTED = {
    # window:        close, minimise (gnome, kwin), position (gnome, kwin)
    MAIN:            (True, (True, True), ((371, 179), (371, 179))),
    "Sorvani Hilfe": (False, (False, True), (None, (381, 245))),
    "Info":          (True, (False, True), (None, "centred")),
    "Warnung":       (True, (False, True), (None, None)),
    "Sorvani 1.2":   (True, (False, True), (None, None)),
}

GNOME_WINDOWS = """
global.display.list_all_windows().filter(w => w.get_wm_class() === 'sorvani').map(w => {
  const f = w.get_frame_rect();
  return {title: w.title, x11: w.get_client_type() === 1, close: w.can_close(), minimise: w.can_minimize(),
          maximise: w.can_maximize(), modal: w.is_attached_dialog(), focus: w.has_focus(),
          frame: [f.x, f.y, f.width, f.height]};
})"""

# KWin 6 names the windows windowList() and activeWindow, 5 clientList() and
# activeClient.
KWIN_LIST = "(workspace.windowList ? workspace.windowList() : workspace.clientList())"
KWIN_ACTIVE = "(workspace.windowList ? 'activeWindow' : 'activeClient')"

KWIN_WINDOWS = """
var found = [];
""" + KWIN_LIST + """.forEach(function (c) {
  if (String(c.resourceClass) != "sorvani") return;
  var f = c.frameGeometry;
  found.push({title: c.caption, close: c.closeable, minimise: c.minimizable, maximise: c.maximizable,
              modal: c.modal, focus: c.active, frame: [f.x, f.y, f.width, f.height]});
});
print("SORVANI_WINDOWS " + JSON.stringify(found));
"""


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def windows():
    if desktop == "gnome":
        return gnome_eval(GNOME_WINDOWS)
    return json.loads(kwin_script(kwin_log, KWIN_WINDOWS, "SORVANI_WINDOWS "))


def activate_main_window():
    if desktop == "gnome":
        gnome_eval("global.display.list_all_windows().find(w => w.title === %s)"
                   ".activate(global.get_current_time())" % json.dumps(MAIN))
    else:
        kwin_script(kwin_log, "%s.forEach(function (c) { if (c.caption == %s) workspace[%s] = c; }); "
                    "print('SORVANI_DONE');" % (KWIN_LIST, json.dumps(MAIN), KWIN_ACTIVE), "SORVANI_DONE")


def screen_size():
    if desktop == "gnome":
        return gnome_eval("global.display.get_size()")
    # The active screen and desktop: numbers in KWin 5, objects in KWin 6.
    return json.loads(kwin_script(kwin_log, "var a = workspace.clientArea(KWin.FullScreenArea, workspace.activeScreen, "
                                  "workspace.currentDesktop); "
                                  "print('SORVANI_SCREEN ' + JSON.stringify([a.width, a.height]));",
                                  "SORVANI_SCREEN "))


def shown(app, title):
    for window in app:
        if window is not None and window.name == title and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def wait_shown(app, title):
    return need("window '%s'" % title, wait_for(lambda: shown(app, title)))


def wait_closed(app, title):
    need("end of '%s'" % title, wait_for(lambda: shown(app, title) is None, 10))


def button(root, name):
    return need("button '%s'" % name, descendant(root, pyatspi.ROLE_PUSH_BUTTON, name))


def check_window(title):
    """Checks the shown window `title`; with a dialog, also its modality."""
    time.sleep(1)  # the compositor maps and places it
    seen = {w["title"]: w for w in windows()}
    print(desktop, json.dumps(seen.get(title)))
    if not check(title in seen, "%s: no window '%s' (windows: %s)" % (desktop, title, list(seen))):
        return
    window = seen[title]
    close, minimise, position = EXPECTED[title]
    column = 0 if desktop == "gnome" else 1
    check(window["close"] == close, "%s: '%s' close box %s" % (desktop, title, window["close"]))
    check(window["minimise"] == minimise[column], "%s: '%s' minimise %s" % (desktop, title, window["minimise"]))
    check(not window["maximise"], "%s: '%s' can be maximised" % (desktop, title))
    if desktop == "gnome":
        check(window["x11"], "%s: '%s' is no X11 window: mutter would not decorate it" % (desktop, title))
    place = position[column]
    if place == "centred":
        width, height = screen_size()
        place = ((width - window["frame"][2]) // 2, (height - window["frame"][3]) // 2)
    if place is not None:
        at = tuple(window["frame"][:2])
        check(max(abs(at[0] - place[0]), abs(at[1] - place[1])) <= 1,
              "%s: '%s' is at %s, not %s" % (desktop, title, at, place))
    if title == MAIN:
        return
    activate_main_window()
    time.sleep(1)
    focused = [w["title"] for w in windows() if w["focus"]]
    check(focused == [title], "%s: with '%s' open, activating the main window focused %s" % (desktop, title, focused))


def main():
    app = need("accessible application 'sorvani'", wait_for(lambda: application("sorvani")))
    window = wait_shown(app, MAIN)
    check_window(MAIN)

    press(button(window, "Hilfe"))
    help_dialog = wait_shown(app, "Sorvani Hilfe")
    check_window("Sorvani Hilfe")
    press(button(help_dialog, "OK"))
    wait_closed(app, "Sorvani Hilfe")

    press(button(window, "About"))
    about = wait_shown(app, "Info")
    check_window("Info")
    press(button(about, "OK"))
    wait_closed(app, "Info")

    for name, row in (("Ausgangswährung", 0), ("Zielwährung", 9)):  # EUR, ITL
        currencies = descendant(window, pyatspi.ROLE_LIST, name) or descendant(window, pyatspi.ROLE_TABLE, name)
        act(need("list '%s'" % name, currencies).queryTable().getAccessibleAt(row, 0), "Toggle")
    amount = need("field 'Betrag'", descendant(window, pyatspi.ROLE_TEXT, "Betrag"))
    berechnen = button(window, "Berechnen")
    need("'Berechnen' enabled", wait_for(lambda: berechnen.getState().contains(pyatspi.STATE_ENABLED), 10))
    amount.queryEditableText().setTextContents("1,2,3")
    press(berechnen)
    warning = wait_shown(app, "Warnung")
    check_window("Warnung")
    press(button(warning, "OK"))
    wait_closed(app, "Warnung")

    amount.queryEditableText().setTextContents("1E308")
    press(berechnen)
    error = wait_shown(app, "Sorvani 1.2")
    check_window("Sorvani 1.2")
    press(button(error, "OK"))
    wait_closed(app, "Sorvani 1.2")
    press(button(window, "Schließen"))


main()
if failures:
    sys.exit(1)
print("%s: every window as designed" % desktop)
