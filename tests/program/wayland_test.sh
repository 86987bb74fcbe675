#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the program natively on Wayland, on compositors of the test's own, with
# Qt's wayland platform:
# - weston's headless backend (drawing in memory): the window maps with its
#   title and the desktop entry's app id, and answers: an amount typed in
#   arrives, and "Schließen" ends the program with status 0. A headless
#   compositor has no keyboard or mouse, so this goes through the
#   accessibility bus (drive_window.py) on a D-Bus session of its own.
# - weston nested in the X server of DISPLAY (test.sh's Xvfb), whose keyboard
#   it passes on: keys typed with xdotool convert 100 DEM to EUR, and the
#   result is read through the accessibility bus. Left out without DISPLAY.
# Skipped (77) where weston, Qt's wayland plugin or the accessibility tools
# are missing (scripts/packages-runtime.txt, packages-test.txt).
# Usage: wayland_test.sh SORVANI_PROGRAM
set -euo pipefail
source "$(dirname "$0")/../lib/program.sh"

# On the D-Bus session of run_program below: starts the program, runs the
# shell code in $SORVANI_STEPS beside it and waits for the program to end.
if [ "${1:-}" = --in-session ]; then
    sorvani=$2
    work=$3
    program_log=$work/sorvani.log
    start_program -- "$sorvani"
    (set -e; eval "$SORVANI_STEPS") >"$work/steps.log" 2>&1 || exit 3
    status=0
    wait_for_exit "$program" 10 || status=$?
    [ "$status" -ne 124 ] || exit 4
    exit "$status"
fi

sorvani=$1
drive=$(cd "$(dirname "$0")" && pwd)/drive_window.py
work=$program_work # the compositor's socket lives here, as in XDG_RUNTIME_DIR

fail() { echo "FAIL: $*" >&2; exit 1; }
require_tools weston dbus-run-session /usr/libexec/at-spi-bus-launcher xdotool
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
qt_plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$qt_plugins"/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || { echo "skipped: Qt's wayland plugin (qt6-wayland) is not installed"; exit 77; }

export XDG_RUNTIME_DIR=$work
export WAYLAND_DISPLAY=wayland-sorvani-test
x_display=${DISPLAY:-}
unset DISPLAY # no X server for the program to fall back on

weston_up() { [ -S "$work/$WAYLAND_DISPLAY" ]; }
start_weston() { # BACKEND OPTION...
    rm -f "$work/$WAYLAND_DISPLAY"
    program_log=$work/weston.log
    start_program DISPLAY="$x_display" -- weston --backend="$1" "${@:2}" --use-pixman --width=1024 --height=768 \
        --no-config --idle-time=0 --socket="$WAYLAND_DISPLAY"
    weston=$program
    wait_until 10 weston_up || { cat "$work/weston.log" >&2; fail "weston ($1) did not start"; }
}

# Runs the program on a D-Bus session of its own with the shell code STEPS
# beside it ($drive names drive_window.py, $work the work folder).
# WAYLAND_DEBUG logs its requests to the compositor in sorvani.log.
run_program() { # STEPS
    local status=0
    SORVANI_STEPS=$1 QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client \
        drive=$drive x_display=$x_display dbus-run-session -- "$0" --in-session "$sorvani" "$work" \
        >"$work/session.log" 2>&1 || status=$?
    case $status in
        0) ;;
        3) cat "$work/steps.log" >&2; fail "the window did not answer on Wayland" ;;
        4) fail "sorvani did not end after 'Schließen' on Wayland" ;;
        *) tail -n 20 "$work/sorvani.log" >&2; fail "sorvani ended with status $status on Wayland" ;;
    esac
}

start_weston headless-backend.so
run_program '"$drive" answer'
stop_program "$weston"
requests=$work/sorvani.log
grep -qF 'xdg_toplevel' "$requests" || fail "sorvani made no Wayland window (no xdg_toplevel)"
grep -qF '.set_title("Haldovik Sorvani 1.2")' "$requests" || fail "the Wayland window lacks its title"
# Desktops match the app id to the desktop entry's name, sorvani.desktop.
grep -qF '.set_app_id("sorvani")' "$requests" || fail "the Wayland window's app id is not 'sorvani'"
# Mapped: after the compositor's first configure the window acknowledges it
# and commits a drawn buffer. libwayland 1.22 and later write an object as
# wl_surface#12 where older ones wrote wl_surface@12.
sed -n '/ack_configure/,$p' "$requests" | grep -qE 'wl_surface[@#][0-9]+\.attach\(wl_buffer[@#]' \
    || fail "the Wayland window never showed a drawn buffer"

if [ -z "$x_display" ]; then
    echo "wayland: the window maps, answers and closes on weston's headless compositor;" \
        "converting with keys needs DISPLAY (test.sh's Xvfb), which is not set"
    exit 0
fi
# Keys go to the window under the pointer in an X server without a window
# manager, and weston hands them to its active window, the program's. Focus
# starts in "Betrag"; Home and Down pick rows as a user's keys do (Home alone
# picks nothing in a list whose first row is current already).
start_weston x11-backend.so
run_program '
    "$drive" window
    weston_window=$(DISPLAY=$x_display xwininfo -root -tree | awk "/\"Weston Compositor/ { print \$1; exit }")
    [ -n "$weston_window" ]
    export DISPLAY=$x_display
    xdotool mousemove --window "$weston_window" 5 700
    xdotool type --delay 30 100
    xdotool key --delay 50 Tab Home Down Down Down Tab Down Home alt+b
    "$drive" result >"$work/result"'
result=$(cat "$work/result")
[ "$result" = "51.1292 EUR" ] || fail "100 DEM to EUR on Wayland gave '$result'"
echo "wayland: the window maps, answers and closes on weston's headless compositor," \
    "and converts 100 DEM to EUR with keys on a nested weston"
