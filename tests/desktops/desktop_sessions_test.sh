#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in real desktop sessions on Wayland, GNOME Shell's and KWin's,
# headless (tests/lib/sessions.sh), started the way a session starts
# programs: WAYLAND_DISPLAY and the compositor's Xwayland DISPLAY both set,
# XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP, no QT_QPA_PLATFORM.
# check_windows.py opens each window and checks the caption buttons it has,
# the designed positions where the compositor lets a program place its
# windows, and that a modal dialog keeps the keyboard focus when the main
# window is activated. In GNOME Shell the program runs natively on Wayland
# when QT_QPA_PLATFORM says so.
# Runs only with SORVANI_TEST_DESKTOPS=1 (test.sh then installs
# scripts/packages-desktops.txt); skipped (77) otherwise.
# Usage: desktop_sessions_test.sh SORVANI
set -uo pipefail
sorvani=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "${SORVANI_TEST_DESKTOPS:-}" != 1 ]; then
    echo "skipped: the program in GNOME Shell and KWin sessions (SORVANI_TEST_DESKTOPS=1)"
    exit 77
fi
source "$here/../lib/program.sh"
source "$here/../lib/sessions.sh"
for tool in gnome-shell kwin_wayland Xwayland dbus-daemon /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || [ -x "$tool" ] \
        || { echo "FAIL: $tool is missing (scripts/packages-desktops.txt, packages-test.txt)" >&2; exit 1; }
done

# The window in GNOME Shell when the user asks for Wayland: "wayland" or "x11".
gnome_client_of_main_window() {
    client=$(gnome_eval "global.display.list_all_windows().filter(w => w.title === 'Haldovik Sorvani 1.2')
        .map(w => w.get_client_type() === 0 ? 'wayland' : 'x11').join()" 2>/dev/null)
    [ -n "$client" ] && [ "$client" != '""' ]
}

run_in_session() { # gnome|kwin
    local desktop=$1 result=0
    if [ "$desktop" = gnome ]; then
        gnome_session_start || return 1
        export XDG_CURRENT_DESKTOP=GNOME
        local log=()
    else
        kwin_session_start || return 1
        export XDG_CURRENT_DESKTOP=KDE
        local log=("$KWIN_SESSION_DIR/kwin.log")
    fi
    export XDG_SESSION_TYPE=wayland
    unset QT_QPA_PLATFORM
    : >"$program_log"
    start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$sorvani"
    timeout 180 /usr/bin/python3 "$here/check_windows.py" "$desktop" "${log[@]}" || result=1
    local status=0
    wait_for_exit "$program" 5 || status=$?
    if [ "$status" != 0 ]; then
        echo "FAIL: $desktop: sorvani ended with status $status after 'Schließen' (124: it did not end)" >&2
        result=1
    fi
    [ "$result" = 0 ] || cat "$program_log" >&2
    stop_program
    # A platform the user names is taken as it is.
    if [ "$desktop" = gnome ]; then
        start_program QT_QPA_PLATFORM=wayland -- "$sorvani"
        client=
        wait_until 20 gnome_client_of_main_window
        [ "$client" = '"wayland"' ] || { echo "FAIL: with QT_QPA_PLATFORM=wayland the window is '$client'" >&2; result=1; }
        stop_program
    fi
    if [ "$desktop" = gnome ]; then gnome_session_stop; else kwin_session_stop; fi
    return "$result"
}

status=0
# Each session in a subshell of its own, so that its variables stay there.
(run_in_session gnome) || status=1
(run_in_session kwin) || status=1
[ "$status" = 0 ] && echo "desktop sessions: GNOME Shell and KWin show every window as designed"
exit "$status"
