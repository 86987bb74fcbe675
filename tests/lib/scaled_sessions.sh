# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Wayland desktop sessions on a high-density screen, headless: GNOME Shell
# and KWin with a virtual monitor at a scale, each with its Xwayland, on
# D-Bus buses and a runtime folder of its own. The sessions of
# tests/lib/sessions.sh take no scale; these start the same way and add one.
# Sourced by bash; each stop function ends only the processes its start
# function started, by their ids.
#
#   scaled_kwin_start SCALE XWAYLAND_SCALE [WxH]
#       kwin_wayland's virtual output of WxH pixels (2560x1600) at SCALE
#       (its --width and --height are the logical size);
#       XWAYLAND_SCALE is kwinrc's [Xwayland] Scale (KWin 5.27; KWin 6
#       reads kdeglobals' [KScreen] XwaylandClientsScale, false for 1), or
#       "default" to leave it to KWin: 1 is "scaled by the system" (X11 sees
#       logical pixels, KWin scales its windows up), the output's scale is
#       Plasma's "apply scaling themselves" (X11 sees the output's pixels)
#   scaled_gnome_start SCALE logical|native|physical [WxH]
#       GNOME Shell's virtual monitor of WxH pixels at SCALE; logical turns
#       on mutter's scale-monitor-framebuffer (fractional scales, X11 in
#       logical pixels), native also xwayland-native-scaling (mutter 47 and
#       later: X11 in the monitor's pixels), physical leaves both off (whole
#       scales only, X11 in the monitor's pixels)
#   scaled_x11_dpi DPI          tells X11 programs the scale as Plasma's
#                               fonts settings do for "apply scaling
#                               themselves": the X resource Xft.dpi (xrdb)
#   scaled_gnome_settings_daemon
#                               starts GNOME's X settings daemon
#                               (gsd-xsettings), which tells X11 programs
#                               mutter's whole scale in Xft.dpi, and waits
#                               until it has; status 1 when it does not
#   scaled_accessibility_bus    starts the accessibility bus on the
#                               session's bus and waits until it answers,
#                               so that the programs and the tests that
#                               drive them through it meet there
#   scaled_session_stop
#   gnome_eval JS               org.gnome.Shell.Eval (tests/lib/sessions.sh,
#                               which this file sources)
#
# A start exports XDG_RUNTIME_DIR (private), WAYLAND_DISPLAY, DISPLAY (the
# compositor's Xwayland; GNOME's also XAUTHORITY), DBUS_SESSION_BUS_ADDRESS
# and DBUS_SYSTEM_BUS_ADDRESS (a private stand-in), XDG_SESSION_TYPE and
# XDG_CURRENT_DESKTOP (GNOME's also HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and
# GSETTINGS_BACKEND, for the settings daemon), and sets SCALED_SESSION_DIR (the work folder, with the
# compositor's log compositor.log) and SCALED_SESSION_PIDS. Status 1 with the
# end of the compositor's log on stderr when it does not come up. Run one
# session at a time per shell.
#
# GNOME Shell 43 and 48 and KWin 5.27 and 6.3 (Debian 12 and 13) start the
# same way.
#
# KWin runs as a copy without Debian's file capability, with the permission
# checks off (tests/lib/sessions.sh says why). GNOME Shell runs in the test
# mode "sorvani-test", whose extension sets unsafe_mode for Eval and the
# screenshot service; its settings live in a key file of the session's own
# (GSETTINGS_BACKEND=keyfile), so that mutter's experimental features are set
# before it starts and the settings daemon's X settings read the same.

source "$(dirname "${BASH_SOURCE[0]}")/sessions.sh"

# The session's buses (sessions.sh), their daemons among the session's processes.
scaled_session_buses() { # DIR
    start_session_buses "$1" || return 1
    SCALED_SESSION_PIDS="$SCALED_SESSION_PIDS $SESSION_BUS_PIDS"
}

scaled_session_dir() {
    SCALED_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/scaled-session.XXXXXX")
    SCALED_SESSION_PIDS=
    chmod 700 "$SCALED_SESSION_DIR"
    mkdir -p "$SCALED_SESSION_DIR"/{runtime,bin,home,config,cache}
    chmod 700 "$SCALED_SESSION_DIR/runtime"
    # The X socket folder as X servers and systemd-tmpfiles make it.
    [ -d /tmp/.X11-unix ] || (umask 0 && mkdir -m 1777 /tmp/.X11-unix)
}

scaled_session_failed() { # COMPOSITOR
    echo "$1 did not come up:" >&2
    tail -n 30 "$SCALED_SESSION_DIR/compositor.log" >&2
    scaled_session_stop
    return 1
}

scaled_logical() { awk -v pixels="$1" -v scale="$2" 'BEGIN { printf "%d", pixels / scale + 0.5 }'; }

scaled_kwin_start() {
    local scale=$1 xwayland_scale=$2 size=${3:-2560x1600} compositor _ display=
    [ -x /usr/bin/kwin_wayland ] || { echo "kwin_wayland is not installed (Debian package kwin-wayland)" >&2; return 1; }
    scaled_session_dir
    local dir=$SCALED_SESSION_DIR
    cp /usr/bin/kwin_wayland "$dir/bin/kwin_wayland"
    # KWin 5.27 reads the scale itself; KWin 6 reads whether X11 programs
    # apply the scale and takes the largest output's scale for them.
    if [ "$xwayland_scale" != default ]; then
        printf '[Xwayland]\nScale=%s\n' "$xwayland_scale" >"$dir/config/kwinrc"
        printf '[KScreen]\nXwaylandClientsScale=%s\n' "$([ "$xwayland_scale" = 1 ] && echo false || echo true)" \
            >"$dir/config/kdeglobals"
    fi
    # KWin 6's virtual output takes --scale for the size of its mode only,
    # and its scale from the output settings that Plasma's display settings
    # write (5.27 reads no such file).
    cat >"$dir/config/kwinoutputconfig.json" <<JSON
[ { "name": "outputs", "data": [ { "edidIdentifier": "", "connectorName": "Virtual-0", "scale": $scale,
      "mode": { "width": ${size%x*}, "height": ${size#*x}, "refreshRate": 60000 } } ] },
  { "name": "setups", "data": [ { "lidClosed": false, "outputs": [
      { "enabled": true, "outputIndex": 0, "priority": 0, "position": { "x": 0, "y": 0 } } ] } ] } ]
JSON
    scaled_session_buses "$dir" || return 1
    export WAYLAND_DISPLAY=wayland-scaled-kwin XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
    unset DISPLAY XAUTHORITY
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
        "$dir/bin/kwin_wayland" --virtual --xwayland --socket "$WAYLAND_DISPLAY" \
        --width "$(scaled_logical "${size%x*}" "$scale")" --height "$(scaled_logical "${size#*x}" "$scale")" \
        --scale "$scale" \
        --no-lockscreen --no-global-shortcuts --no-kactivities >"$dir/compositor.log" 2>&1 &
    compositor=$!
    SCALED_SESSION_PIDS="$compositor $SCALED_SESSION_PIDS"
    for _ in $(seq 300); do
        kill -0 "$compositor" 2>/dev/null || break
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && display=$(x_display_listened_on_by "$compositor")
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || { scaled_session_failed kwin_wayland; return 1; }
    export DISPLAY=$display
}

scaled_gnome_start() {
    local scale=$1 layout=$2 size=${3:-2560x1600} shell _ ready='' features=''
    scaled_session_dir
    local dir=$SCALED_SESSION_DIR
    mkdir -p "$dir/config/glib-2.0/settings"
    gnome_test_mode "$dir/data"
    case $layout in
        logical) features="'scale-monitor-framebuffer'" ;;
        native) features="'scale-monitor-framebuffer', 'xwayland-native-scaling'" ;;
    esac
    printf '[org/gnome/mutter]\nexperimental-features=[%s]\n' "$features" >"$dir/config/glib-2.0/settings/keyfile"
    scaled_session_buses "$dir" || return 1
    export XDG_DATA_DIRS=$dir/data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
    export WAYLAND_DISPLAY=wayland-scaled-gnome XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache GSETTINGS_BACKEND=keyfile
    unset DISPLAY XAUTHORITY
    NO_AT_BRIDGE=0 gnome-shell --headless --wayland --wayland-display="$WAYLAND_DISPLAY" \
        --virtual-monitor "$size" --mode=sorvani-test --sm-disable >"$dir/compositor.log" 2>&1 &
    shell=$!
    SCALED_SESSION_PIDS="$shell $SCALED_SESSION_PIDS"
    for _ in $(seq 300); do
        kill -0 "$shell" 2>/dev/null || break
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] \
            && gnome_eval 'Main.layoutManager._startingUp ? "" : "up"' 2>/dev/null | grep -q up; then
            ready=1
            break
        fi
        sleep 0.1
    done
    [ -n "$ready" ] || { scaled_session_failed gnome-shell; return 1; }
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/mutter_scale.py" "$scale" >>"$dir/compositor.log" 2>&1 \
        || { scaled_session_failed "gnome-shell at scale $scale"; return 1; }
    local display=
    for _ in $(seq 100); do
        display=$(x_display_listened_on_by "$shell")
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || { scaled_session_failed "gnome-shell's Xwayland"; return 1; }
    # mutter's key for its Xwayland, made before Xwayland starts.
    export DISPLAY=$display XAUTHORITY
    XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
}

scaled_x11_dpi() { echo "Xft.dpi: $1" | xrdb -merge; }

scaled_xft_dpi_set() { xrdb -query 2>/dev/null | grep -q '^Xft.dpi:'; }

scaled_gnome_settings_daemon() {
    local _
    /usr/libexec/gsd-xsettings >"$SCALED_SESSION_DIR/settings-daemon.log" 2>&1 &
    SCALED_SESSION_PIDS="$! $SCALED_SESSION_PIDS"
    for _ in $(seq 100); do
        scaled_xft_dpi_set && return 0
        sleep 0.1
    done
    echo "gsd-xsettings set no Xft.dpi" >&2
    return 1
}

scaled_accessibility_bus() {
    local _
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$SCALED_SESSION_DIR/accessibility.log" 2>&1 &
    SCALED_SESSION_PIDS="$! $SCALED_SESSION_PIDS"
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the accessibility bus did not start" >&2
    return 1
}

scaled_session_stop() {
    local pid _
    for pid in $SCALED_SESSION_PIDS; do kill "$pid" 2>/dev/null || true; done
    for pid in $SCALED_SESSION_PIDS; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    [ -n "${SCALED_SESSION_DIR:-}" ] && rm -rf "$SCALED_SESSION_DIR"
    SCALED_SESSION_PIDS=
    SCALED_SESSION_DIR=
}
