#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run_atspi_test.sh SORVANI DRIVER.py
# Starts a private D-Bus session with the accessibility bus and a private
# Xvfb (scripts/with-xvfb.sh), runs sorvani there with Qt's AT-SPI bridge
# switched on, and lets DRIVER.py (Debian's own Python, which has pyatspi)
# drive it.
# Exit 77 when something it needs is not installed.
set -euo pipefail
sorvani=$1
driver=$2
python=/usr/bin/python3
source "$(dirname "$0")/../lib/program.sh"

if [ -z "${SORVANI_OWN_BUS:-}" ]; then
    require_tools dbus-run-session dbus-send Xvfb xdotool xclip /usr/libexec/at-spi-bus-launcher "$python"
    "$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed" >&2; exit 77; }
fi
on_own_session_bus "$0" "$@"
on_own_display "$0" "$@"

start_accessibility_bus || { echo "FAIL: the accessibility bus did not start" >&2; exit 1; }
start_program QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$sorvani"
status=0
"$python" "$driver" || status=$?
[ "$status" -eq 0 ] || cat "$program_log" >&2
exit "$status"
