#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program on high-density screens, in headless KWin and GNOME Shell
# sessions at a scale (tests/lib/scaled_sessions.sh), started the way a
# session starts programs: WAYLAND_DISPLAY and DISPLAY both set, no
# QT_QPA_PLATFORM. Where the compositor would enlarge X11 windows (KWin's
# default Xwayland scaling, GNOME's fractional scaling at 200 % and 150 %)
# the window must be a native Wayland one; where X11 programs draw at the
# screen's density themselves, an X11 one; sharp in every session:
# help_sharpness.py measures the help text as the compositor shows it, and
# an enlarged window scores far below the floor here (20 and 65 against 179
# and more, docs/desktops.md). A platform named in QT_QPA_PLATFORM is taken
# as it is, also where it blurs.
# Runs only with SORVANI_TEST_DESKTOPS=1 (test.sh then installs
# scripts/packages-desktops.txt); skipped (77) otherwise.
# Usage: hidpi_sessions_test.sh SORVANI
set -uo pipefail
sorvani=$1
unset QT_QPA_PLATFORM
here=$(cd "$(dirname "$0")" && pwd)
if [ "${SORVANI_TEST_DESKTOPS:-}" != 1 ]; then
    echo "skipped: the program on high-density screens in GNOME Shell and KWin (SORVANI_TEST_DESKTOPS=1)"
    exit 77
fi
source "$here/../lib/program.sh"
source "$here/../lib/scaled_sessions.sh"
for tool in gnome-shell kwin_wayland Xwayland dbus-daemon xrdb convert /usr/libexec/gsd-xsettings \
    /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || [ -x "$tool" ] \
        || { echo "FAIL: $tool is missing (scripts/packages-desktops.txt, packages-test.txt)" >&2; exit 1; }
done

# The least sharpness of a help text drawn at the screen's density.
sharp=120

# Starts the program, opens its help dialog and checks the kind of window
# and its sharpness. WANT: x11 or wayland; SHARP: yes or no.
check_help() { # SESSION DESKTOP WANT SHARP [NAME=VALUE...]
    local session=$1 desktop=$2 want=$3 sharpness=$4 result kind score
    shift 4
    : >"$program_log"
    start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" -- "$sorvani"
    result=$(timeout 120 /usr/bin/python3 "$here/help_sharpness.py" "$desktop" \
        "$SCALED_SESSION_DIR/compositor.log" "$program_work/help.png")
    stop_program
    read -r kind score < <(/usr/bin/python3 -c 'import json, sys
r = json.loads(sys.argv[1])
print(r["window"], r["sharpness"])' "$result" 2>/dev/null)
    echo "$session ${*:-(as the session starts it)}: ${kind:-no window} window, sharpness ${score:-none}"
    if [ "$kind" != "$want" ]; then
        echo "FAIL: $session: the help dialog is a '${kind:-missing}' window, not $want" >&2
        cat "$program_log" >&2
        return 1
    fi
    # KWin 6 takes no screenshots headless (help_sharpness.py): there the
    # kind of window is checked, which is what decides the sharpness.
    if [ "$sharpness" = yes ] && [ "$score" = None ] && [ "$desktop" = kwin ] \
        && [ "$(kwin_wayland --version 2>/dev/null | sed -n 's/^kwin \([0-9]*\)\..*/\1/p')" -ge 6 ]; then
        echo "$session: not measured, KWin 6 takes no screenshots without OpenGL"
        return 0
    fi
    if [ "$sharpness" = yes ] && ! awk -v s="$score" -v floor="$sharp" 'BEGIN { exit !(s >= floor) }'; then
        echo "FAIL: $session: the help text is blurred ($score, at least $sharp for a sharp one)" >&2
        return 1
    fi
}

in_kwin() { # SCALE XWAYLAND_SCALE XFT_DPI CHECK...
    local result=0
    scaled_kwin_start "$1" "$2" || return 1
    scaled_accessibility_bus || { scaled_session_stop; return 1; }
    [ -n "$3" ] && scaled_x11_dpi "$3"
    shift 3
    "$@" || result=1
    scaled_session_stop
    return "$result"
}

in_gnome() { # SCALE LAYOUT settings-daemon|- CHECK...
    local result=0
    scaled_gnome_start "$1" "$2" || return 1
    scaled_accessibility_bus || { scaled_session_stop; return 1; }
    if [ "$3" = settings-daemon ]; then scaled_gnome_settings_daemon || { scaled_session_stop; return 1; }; fi
    shift 3
    "$@" || result=1
    scaled_session_stop
    return "$result"
}

kwin_scaled_by_the_system() {
    check_help "KWin at scale 2, Xwayland scaled by the system" kwin wayland yes || return 1
    check_help "KWin at scale 2, Xwayland scaled by the system" kwin x11 no QT_QPA_PLATFORM=xcb
}

status=0
# Each session in a subshell of its own, so that its variables stay there.
(in_kwin 2 1 "" kwin_scaled_by_the_system) || status=1
(in_kwin 2 2 192 check_help "KWin at scale 2, X11 programs apply the scale" kwin x11 yes) || status=1
(in_gnome 2 logical - check_help "GNOME at 200 %, fractional scaling on" gnome wayland yes) || status=1
(in_gnome 1.5 logical - check_help "GNOME at 150 %, fractional scaling on" gnome wayland yes) || status=1
(in_gnome 2 physical settings-daemon check_help "GNOME at 200 % with its settings daemon" gnome x11 yes) || status=1
[ "$status" = 0 ] && echo "high-density sessions: a sharp window in each, X11 where it stays sharp"
exit "$status"
