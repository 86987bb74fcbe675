#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run_orca_test.sh SORVANI
# Hears a whole conversion with a real screen reader: sorvani and Orca on a
# D-Bus session of their own with the accessibility bus, on a private Xvfb
# under openbox, with HOME and the XDG folders in a private folder; then
# hear_conversion.py starts Orca, presses the keys and checks what Orca said.
# Runs only with SORVANI_TEST_SCREEN_READER=1 (test.sh then installs Orca);
# otherwise exits 77 ("skipped"). It must run alone: Orca refuses to start
# while another Orca of the same user runs.
set -euo pipefail
sorvani=$1
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)

if [ "${SORVANI_TEST_SCREEN_READER:-}" != 1 ]; then
    echo "skipped: the test with the screen reader Orca runs with SORVANI_TEST_SCREEN_READER=1"
    exit 77
fi
source "$here/../lib/program.sh"

if [ -z "${SORVANI_OWN_BUS:-}" ]; then
    # Asked for, so a missing tool is a failure, not a skip.
    for tool in orca openbox dbus-run-session dbus-send Xvfb xdotool xprop pgrep /usr/libexec/at-spi-bus-launcher "$python"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is not installed (scripts/packages-screen-reader.txt, packages-test.txt)" >&2
            exit 1
        fi
    done
fi
on_own_session_bus "$0" "$@"
on_own_display "$0" "$@"

mkdir -p "$program_work/home" "$program_work/runtime"
chmod 700 "$program_work/runtime"
export HOME=$program_work/home XDG_RUNTIME_DIR=$program_work/runtime XDG_CONFIG_HOME=$program_work/home/.config \
    XDG_DATA_HOME=$program_work/home/.local/share XDG_CACHE_HOME=$program_work/home/.cache

start_program -- openbox --sm-disable >/dev/null
# The window must appear under a running window manager, or it may not show.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || { echo "FAIL: openbox did not start" >&2; exit 1; }
start_accessibility_bus || { echo "FAIL: the accessibility bus did not start" >&2; exit 1; }
start_program QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$sorvani"
window=$(wait_for_window "Haldovik Sorvani 1.2") || { echo "FAIL: the main window did not appear" >&2; exit 1; }
# Once openbox manages the window.
activate() { xdotool windowactivate --sync "$window" 2>/dev/null; }
wait_until 10 activate || { echo "FAIL: the main window could not be activated" >&2; exit 1; }

status=0
SORVANI_ORCA_WORK=$program_work "$python" "$here/hear_conversion.py" || status=$?
[ "$status" -eq 0 ] || cat "$program_log" >&2
exit "$status"
