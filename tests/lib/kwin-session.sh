# SPDX-License-Identifier: MIT
# KWin 5.27 as a Wayland compositor on a virtual screen, with a rootless
# Xwayland, on D-Bus buses and a runtime folder of its own, for tests. Source
# this file, then:
#
#   kwin_session_start [WxH]   default 1280x1024; returns 1 with KWin's log
#                              on stderr when it does not come up
#   kwin_session_stop          ends what kwin_session_start started, by PID
#
# kwin_session_start exports: XDG_RUNTIME_DIR (private), WAYLAND_DISPLAY,
# DISPLAY (KWin's Xwayland), DBUS_SESSION_BUS_ADDRESS,
# DBUS_SYSTEM_BUS_ADDRESS (a private stand-in, so nothing reaches the
# machine's system bus), XDG_SESSION_TYPE=wayland (the first four also into
# the session bus's activation environment, as Plasma does), and sets
# KWIN_SESSION_DIR (work folder, KWin's log in kwin.log), KWIN_PID,
# KWIN_XWAYLAND_PID and KWIN_SESSION_PIDS (KWin and both buses).
#
# Debian's /usr/bin/kwin_wayland carries a file capability
# (cap_sys_resource), which a container without that capability refuses to
# execute ("Operation not permitted"): a copy without it runs instead. The
# copy keeps the name kwin_wayland, as KWin loads its own Qt platform plugin
# only into a program of that name.
#
# KWin hands some privileged Wayland globals (fake input, window management,
# screencasts) only to programs a desktop file names; set
# KWIN_SESSION_PERMISSION_CHECKS=1 before starting to keep that check, else
# KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 turns it off for the test programs.
# KWin's settings are read from and written to the work folder only.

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

    local bus
    for bus in session system; do
        dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
            3>"$dir/$bus.address" 4>"$dir/$bus.pid" || { echo "dbus-daemon did not start" >&2; return 1; }
        KWIN_SESSION_PIDS="$KWIN_SESSION_PIDS $(cat "$dir/$bus.pid")"
    done
    export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session.address")
    DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$dir/system.address")
    export XDG_RUNTIME_DIR=$dir/runtime
    export WAYLAND_DISPLAY=wayland-kwin-test
    export XDG_SESSION_TYPE=wayland
    # The X socket folder as X servers and systemd-tmpfiles make it.
    [ -d /tmp/.X11-unix ] || (umask 0 && mkdir -p -m 1777 /tmp/.X11-unix)
    unset DISPLAY
    local checks=()
    [ "${KWIN_SESSION_PERMISSION_CHECKS:-0}" = 1 ] || checks=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
    env "${checks[@]}" HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
        "$dir/bin/kwin_wayland" --virtual --xwayland --socket "$WAYLAND_DISPLAY" \
        --width "$width" --height "$height" --no-lockscreen --no-global-shortcuts --no-kactivities \
        >"$dir/kwin.log" 2>&1 &
    KWIN_PID=$!
    KWIN_SESSION_PIDS="$KWIN_PID $KWIN_SESSION_PIDS"
    # Up once its Wayland socket is there and its Xwayland (a child,
    # "Xwayland :N ...") accepts connections.
    local _ display=
    KWIN_XWAYLAND_PID=
    for _ in $(seq 300); do
        kill -0 "$KWIN_PID" 2>/dev/null || break
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
            [ -n "$KWIN_XWAYLAND_PID" ] || KWIN_XWAYLAND_PID=$(pgrep -P "$KWIN_PID" -x Xwayland | head -n 1)
            if [ -n "$KWIN_XWAYLAND_PID" ]; then
                display=$(tr '\0' '\n' <"/proc/$KWIN_XWAYLAND_PID/cmdline" 2>/dev/null | grep -m 1 '^:[0-9]')
                [ -n "$display" ] && [ -S "/tmp/.X11-unix/X${display#:}" ] && break
                display=
            fi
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
