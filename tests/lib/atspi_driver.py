# SPDX-License-Identifier: MIT
"""Finding, waiting for and using controls through the accessibility bus
(AT-SPI), as assistive technology does: the shared part of the tests that
drive a running program that way. Needs Debian's python3-pyatspi and a
session with the accessibility bus (tests/lib/program.sh,
start_accessibility_bus).

  pump(seconds)                   lets the AT-SPI events of the next
                                  `seconds` arrive (for event listeners)
  wait_for(find, seconds=20)      calls find() until it returns neither None
                                  nor False, pumping events meanwhile; that
                                  value, or None after `seconds` (an
                                  accessible without children counts as
                                  false, so nothing here tests truth)
  need(what, value)               `value` unless it is None or False; else
                                  ends the script with "no what"
  application(name)               the accessible application `name`, or None
  window(app, title)              app's top-level window titled `title`, or
                                  None
  wait_for_window(app_name, title, seconds=20)
                                  (application, window) once both are there;
                                  ends the script otherwise
  descendant(root, role, name=None)
                                  the first accessible below `root`, breadth
                                  first, with the pyatspi ROLE_* `role` (and
                                  `name`), or None
  text_of(accessible)             its whole text
  set_text(accessible, text)      replaces its text, as a paste does
  enabled(accessible)             whether its state says enabled
  action_names(accessible)        the names of its actions
  act(accessible, *names)         does the first of the actions `names` it
                                  offers, else its first action
  press(button)                   a push button's "Press"; ends the script
                                  when it offers none
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def pump(seconds):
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
        if found is not None and found is not False:
            return found
        pump(0.1)
    return None


def need(what, value):
    if value is None or value is False:
        sys.exit(f"no {what}")
    return value


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def window(app, title):
    for child in app:
        if child is not None and child.name == title:
            return child
    return None


def wait_for_window(app_name, title, seconds=20):
    app = need(f"accessible application {app_name!r} after {seconds} s",
               wait_for(lambda: application(app_name), seconds))
    found = need(f"window {title!r} after {seconds} s", wait_for(lambda: window(app, title), seconds))
    return app, found


def descendant(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a.getRole() == role and (name is None or a.name == name), breadth_first=True)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def set_text(accessible, text):
    accessible.queryEditableText().setTextContents(text)


def enabled(accessible):
    return accessible.getState().contains(pyatspi.STATE_ENABLED)


def action_names(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def act(accessible, *names):
    offered = action_names(accessible)
    chosen = next((offered.index(name) for name in names if name in offered), 0)
    accessible.queryAction().doAction(chosen)


def press(button):
    offered = action_names(button)
    need(f"'Press' action of {button.name!r}, only {offered}", "Press" in offered or None)
    act(button, "Press")
