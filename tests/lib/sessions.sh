# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Desktop sessions on Wayland for tests, headless: GNOME Shell (43 on Debian
# 12, 48 on Debian 13) and KWin (5.27, 6.3), each with its Xwayland, on D-Bus buses and a runtime folder of its
# own. Sourced by bash; each stop function ends only the processes its start
# function started, by their ids.
#
#   gnome_session_start [WxH]  GNOME Shell (default 1280x1024); status 1
#                              with the end of its log on stderr when it
#                              does not come up
#   gnome_eval JS              runs JS in the Shell (org.gnome.Shell.Eval)
#                              and prints the result as JSON; status 1 on an
#                              error
#   gnome_session_stop
#   kwin_session_start [WxH]   KWin, the same way
#   kwin_session_stop
#
# Each start exports XDG_RUNTIME_DIR (private), WAYLAND_DISPLAY, DISPLAY (the
# compositor's Xwayland; GNOME's also XAUTHORITY; KWin's also the variables
# of a Plasma session, XDG_CURRENT_DESKTOP=KDE and KDE_SESSION_VERSION),
# DBUS_SESSION_BUS_ADDRESS and DBUS_SYSTEM_BUS_ADDRESS (a private stand-in:
# the Shell wants a system bus where /run/systemd/seats exists, and nothing
# reaches the machine's), and sets GNOME_SESSION_DIR / KWIN_SESSION_DIR (the
# work folder, with shell.log / kwin.log), GNOME_SHELL_PID / KWIN_PID,
# GNOME_XWAYLAND_PID and GNOME_SESSION_PIDS / KWIN_SESSION_PIDS (the
# compositor and both buses). Run one session at a time per shell: start it
# in a subshell to keep its variables there.
#
# GNOME Shell runs in the test session mode "sorvani-test" (the user mode
# without the welcome dialog, from XDG_DATA_DIRS, which the start prepends),
# which enables a test-only extension: it sets global.context.unsafe_mode,
# which the Shell has no switch for and Eval needs, and leaves the overview
# that the Shell shows at start-up. Its settings live in memory
# (GSETTINGS_BACKEND=memory): nothing of the user's is read or written.
#
# Debian's /usr/bin/kwin_wayland carries a file capability
# (cap_sys_resource), which a container without that capability refuses to
# execute ("Operation not permitted"): a copy without it runs instead. The
# copy keeps the name kwin_wayland, as KWin loads its own Qt platform plugin
# only into a program of that name. KWin hands some privileged Wayland
# globals (fake input, window management, screenshots) only to programs a
# desktop file names; set KWIN_SESSION_PERMISSION_CHECKS=1 before starting
# to keep that check, else KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 turns it off
# for the test programs. KWin's settings are read from and written to the
# work folder only.
#
# Both compositors make the X socket folder /tmp/.X11-unix when it is
# missing, mutter under the umask (1755), which it then refuses: the starts
# make it as X servers and systemd-tmpfiles do (1777).

# A private session bus and a private stand-in system bus for a session whose
# files are in DIR: exports their addresses and XDG_RUNTIME_DIR=DIR/runtime,
# and sets SESSION_BUS_PIDS to the two daemons' process ids.
start_session_buses() { # DIR
    local dir=$1 bus
    SESSION_BUS_PIDS=
    for bus in session system; do
        dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
            3>"$dir/$bus.address" 4>"$dir/$bus.pid" || { echo "dbus-daemon did not start" >&2; return 1; }
        SESSION_BUS_PIDS="$SESSION_BUS_PIDS $(cat "$dir/$bus.pid")"
    done
    export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session.address")
    DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$dir/system.address")
    export XDG_RUNTIME_DIR=$dir/runtime
}

# The X display (":N") whose socket in /tmp/.X11-unix the process PID
# listens on, or nothing.
x_display_listened_on_by() { # PID
    local inodes
    inodes=$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n' | tr '\n' ' ')
    awk -v inodes=" $inodes" '$6 == "01" && $8 ~ /^@?\/tmp\/\.X11-unix\/X[0-9]+$/ && index(inodes, " " $7 " ") {
        sub(/.*X/, ":", $8); print $8; exit }' /proc/net/unix
}

# The test session mode "sorvani-test" and its extension, in the data folder
# DATA (to be put first in XDG_DATA_DIRS), for the running GNOME Shell.
gnome_test_mode() { # DATA
    local ext=$1/gnome-shell/extensions/unsafe@sorvani.test version
    mkdir -p "$1/gnome-shell/modes" "$ext"
    cat >"$1/gnome-shell/modes/sorvani-test.json" <<'JSON'
{ "parentMode": "user", "showWelcomeDialog": false, "enabledExtensions": ["unsafe@sorvani.test"] }
JSON
    version=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
    cat >"$ext/metadata.json" <<JSON
{ "uuid": "unsafe@sorvani.test", "name": "Test access", "description": "Opens org.gnome.Shell.Eval to tests", "shell-version": ["$version"] }
JSON
    # Shell 45 and later load an extension as an ES module with a default
    # export; older ones as a script with init().
    if [ "${version:-0}" -ge 45 ]; then
        cat >"$ext/extension.js" <<'JS'
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
export default class TestAccess extends Extension {
    enable() {
        global.context.unsafe_mode = true;
        if (Main.layoutManager._startingUp)
            Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
    }
    disable() {}
}
JS
    else
        cat >"$ext/extension.js" <<'JS'
const Main = imports.ui.main;
class Extension {
    enable() {
        global.context.unsafe_mode = true;
        if (Main.layoutManager._startingUp)
            Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
    }
    disable() {}
}
function init() { return new Extension(); }
JS
    fi
}

gnome_session_start() {
    local size=${1:-1280x1024} dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/gnome-session.XXXXXX")
    chmod 700 "$dir"
    GNOME_SESSION_DIR=$dir
    GNOME_SESSION_PIDS=
    mkdir -p "$dir/runtime"
    chmod 700 "$dir/runtime"
    gnome_test_mode "$dir/data"
    start_session_buses "$dir" || return 1
    GNOME_SESSION_PIDS="$GNOME_SESSION_PIDS $SESSION_BUS_PIDS"
    export XDG_DATA_DIRS=$dir/data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
    export WAYLAND_DISPLAY=wayland-gnome-test
    # mutter makes the X socket folder when it is missing, but under the
    # umask, and then refuses it as not writable for all: make it as X
    # servers and systemd-tmpfiles do.
    [ -d /tmp/.X11-unix ] || (umask 0 && mkdir -p -m 1777 /tmp/.X11-unix)
    unset DISPLAY
    HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_SESSION_TYPE=wayland \
        XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0 \
        gnome-shell --headless --wayland --wayland-display="$WAYLAND_DISPLAY" \
        --virtual-monitor "$size" --mode=sorvani-test --sm-disable >"$dir/shell.log" 2>&1 &
    GNOME_SHELL_PID=$!
    GNOME_SESSION_PIDS="$GNOME_SHELL_PID $GNOME_SESSION_PIDS"
    local _ ready=
    for _ in $(seq 300); do
        kill -0 "$GNOME_SHELL_PID" 2>/dev/null || break
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && gnome_eval 'Main.layoutManager._startingUp ? "" : "up"' 2>/dev/null | grep -q up; then
            ready=1
            break
        fi
        sleep 0.1
    done
    if [ -z "$ready" ]; then
        echo "gnome-shell did not come up:" >&2
        tail -n 30 "$dir/shell.log" >&2
        gnome_session_stop
        return 1
    fi
    # The Shell's Xwayland: its child, "Xwayland :N ...".
    GNOME_XWAYLAND_PID=$(pgrep -P "$GNOME_SHELL_PID" -x Xwayland | head -n 1)
    export DISPLAY XAUTHORITY
    DISPLAY=$(tr '\0' '\n' <"/proc/$GNOME_XWAYLAND_PID/cmdline" | grep -m 1 '^:[0-9]')
    XAUTHORITY=$(tr '\0' '\n' <"/proc/$GNOME_XWAYLAND_PID/cmdline" | grep -A 1 -x -- -auth | tail -n 1)
}

gnome_eval() { # JS
    /usr/bin/python3 - "$1" <<'PY'
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
ok, result = bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                           GLib.Variant("(s)", (sys.argv[1],)), GLib.VariantType("(bs)"),
                           Gio.DBusCallFlags.NONE, 10000, None).unpack()
print(result)
sys.exit(0 if ok else 1)
PY
}

gnome_session_stop() {
    local pid
    for pid in $GNOME_SESSION_PIDS; do kill "$pid" 2>/dev/null || true; done
    for pid in $GNOME_SESSION_PIDS; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    [ -n "${GNOME_SESSION_DIR:-}" ] && rm -rf "$GNOME_SESSION_DIR"
    GNOME_SESSION_PIDS=
}

kwin_session_start() {
    local size=${1:-1280x1024} dir
    local width=${size%x*} height=${size#*x}
    dir=$(mktemp -d "${TMPDIR:-/tmp}/kwin-session.XXXXXX")
    chmod 700 "$dir"
    KWIN_SESSION_DIR=$dir
    KWIN_SESSION_PIDS=
    mkdir -p "$dir/runtime" "$dir/bin" "$dir/home" "$dir/config" "$dir/cache"
    chmod 700 "$dir/runtime"
    if [ ! -x /usr/bin/kwin_wayland ]; then
        echo "kwin_wayland is not installed (Debian package kwin-wayland)" >&2
        return 1
    fi
    # A plain copy: cp drops the file capability.
    cp /usr/bin/kwin_wayland "$dir/bin/kwin_wayland"

    start_session_buses "$dir" || return 1
    KWIN_SESSION_PIDS="$KWIN_SESSION_PIDS $SESSION_BUS_PIDS"
    export WAYLAND_DISPLAY=wayland-kwin-test
    export XDG_SESSION_TYPE=wayland
    # What a Plasma session tells its programs, by which Qt loads Plasma's
    # platform theme (plasma-integration) where it is installed.
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
    KDE_SESSION_VERSION=$(/usr/bin/kwin_wayland --version 2>/dev/null | sed -n 's/^kwin \([0-9]*\)\..*/\1/p')
    export KDE_SESSION_VERSION
    # The X socket folder as X servers and systemd-tmpfiles make it.
    [ -d /tmp/.X11-unix ] || (umask 0 && mkdir -p -m 1777 /tmp/.X11-unix)
    unset DISPLAY
    local checks=()
    [ "${KWIN_SESSION_PERMISSION_CHECKS:-0}" = 1 ] || checks=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
    # KWIN_SESSION_X11_DISPLAY=:N shows the session in a window on that X
    # server instead of in memory, where a screenshot of it shows what a user
    # sees, title bars included.
    local backend=(--virtual)
    [ -z "${KWIN_SESSION_X11_DISPLAY:-}" ] || backend=(--x11-display "$KWIN_SESSION_X11_DISPLAY")
    env "${checks[@]}" HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
        "$dir/bin/kwin_wayland" "${backend[@]}" --xwayland --socket "$WAYLAND_DISPLAY" \
        --width "$width" --height "$height" --no-lockscreen --no-global-shortcuts --no-kactivities \
        >"$dir/kwin.log" 2>&1 &
    KWIN_PID=$!
    KWIN_SESSION_PIDS="$KWIN_PID $KWIN_SESSION_PIDS"
    # Up once its Wayland socket is there and it listens on the X socket of
    # its Xwayland. KWin holds that socket itself: 5.27 hands it to an
    # Xwayland it starts at once, 6 starts Xwayland only when the first X11
    # program connects, as in a Plasma session.
    local _ display=
    for _ in $(seq 300); do
        kill -0 "$KWIN_PID" 2>/dev/null || break
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
            display=$(x_display_listened_on_by "$KWIN_PID")
            [ -n "$display" ] && [ -S "/tmp/.X11-unix/X${display#:}" ] && break
            display=
        fi
        sleep 0.1
    done
    if [ -z "$display" ]; then
        echo "kwin_wayland did not come up:" >&2
        tail -n 30 "$dir/kwin.log" >&2
        kwin_session_stop
        return 1
    fi
    export DISPLAY=$display
    # As a Plasma session does at start: programs the bus starts (D-Bus
    # activation) get the displays too.
    dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_RUNTIME_DIR XDG_SESSION_TYPE
}

kwin_session_stop() {
    local pid _
    for pid in $KWIN_SESSION_PIDS; do kill "$pid" 2>/dev/null || true; done
    for pid in $KWIN_SESSION_PIDS; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    [ -n "${KWIN_SESSION_DIR:-}" ] && rm -rf "$KWIN_SESSION_DIR"
    KWIN_SESSION_PIDS=
}
