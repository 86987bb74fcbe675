#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Sets the scale of a running mutter's only monitor through
org.gnome.Mutter.DisplayConfig, as GNOME's display settings do, and waits
until the Shell reports it.

mutter_scale.py SCALE
SCALE is taken as the nearest scale mutter supports for the monitor's mode
(150 % of 2560x1600 is 1.5037...). Prints the scale it set; exit status 1 when
mutter refuses it."""
import sys
import time

from gi.repository import Gio, GLib

wanted = float(sys.argv[1])
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def display_config(method, arguments=None, reply="()"):
    return bus.call_sync("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                         "org.gnome.Mutter.DisplayConfig", method, arguments,
                         GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 10000, None).unpack()


def current_state():
    return display_config("GetCurrentState", None, "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})")


serial, monitors, logical_monitors, _ = current_state()
if len(monitors) != 1:
    sys.exit("expected one monitor, mutter has %d" % len(monitors))
(connector, _, _, _), modes, _ = monitors[0]
mode = next((m for m in modes if m[6].get("is-current")), modes[0])
scale = min(mode[5], key=lambda supported: abs(supported - wanted))
if abs(scale - wanted) > 0.05:
    sys.exit("mutter offers no scale near %s for %dx%d: %s" % (wanted, mode[1], mode[2], mode[5]))
if abs(logical_monitors[0][2] - scale) > 1e-6:
    display_config("ApplyMonitorsConfig",
                   GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})",
                                (serial, 1, [(0, 0, scale, 0, True, [(connector, mode[0], {})])], {})))
    deadline = time.monotonic() + 10
    while abs(current_state()[2][0][2] - scale) > 1e-6:
        if time.monotonic() > deadline:
            sys.exit("mutter did not take the scale %s" % scale)
        time.sleep(0.1)
print(scale)
