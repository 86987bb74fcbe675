# SPDX-License-Identifier: MIT
"""Code run inside the compositor of a test session (tests/lib/sessions.sh)
on its session bus: GNOME Shell's org.gnome.Shell.Eval, which the session's
test extension opens, and a KWin script through org.kde.kwin.Scripting,
whose output lands in KWin's log."""
import json
import os
import tempfile
import time

from gi.repository import Gio, GLib


def session_bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def gnome_eval(code):
    """What the JavaScript `code` gives in GNOME Shell, read as JSON."""
    ok, result = session_bus().call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                         GLib.Variant("(s)", (code,)), GLib.VariantType("(bs)"), 0, 10000,
                                         None).unpack()
    if not ok:
        raise RuntimeError("GNOME Shell: " + result)
    return json.loads(result) if result else None


def kwin_script(kwin_log, code, marker):
    """Runs the KWin script `code` and returns the rest of the first line it
    prints to the log `kwin_log` after `marker`."""
    bus = session_bus()
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as script:
        script.write(code)
    name = os.path.basename(script.name)
    start = os.path.getsize(kwin_log)
    number = bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                           GLib.Variant("(ss)", (script.name, name)), GLib.VariantType("(i)"), 0, 10000,
                           None).unpack()[0]
    try:
        # KWin 6 puts a loaded script at /Scripting/ScriptN, KWin 5 at /N.
        for path in ("/Scripting/Script%d" % number, "/%d" % number):
            try:
                bus.call_sync("org.kde.KWin", path, "org.kde.kwin.Script", "run", None, None, 0, 10000, None)
                break
            except GLib.Error as error:
                if "UnknownObject" not in error.message and "UnknownMethod" not in error.message:
                    raise
        else:
            raise RuntimeError("KWin did not make script %d" % number)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with open(kwin_log, errors="replace") as log:
                log.seek(start)
                for line in log.read().splitlines():
                    if marker in line:
                        return line.split(marker, 1)[1].strip()
            time.sleep(0.1)
        raise RuntimeError("KWin's script printed nothing")
    finally:
        bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                      GLib.Variant("(s)", (name,)), None, 0, 10000, None)
        os.unlink(script.name)
