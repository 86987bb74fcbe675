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
launcher=/usr/libexec/at-spi-bus-launcher

skip() { echo "SKIP: $*" >&2; exit 77; }

if [ "${SORVANI_ATSPI_INSIDE:-}" != 1 ]; then
    for tool in dbus-run-session dbus-send Xvfb xdotool xclip; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -x "$launcher" ] || skip "at-spi-bus-launcher is not installed (at-spi2-core)"
    [ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
    with_xvfb="$(dirname "$0")/../../scripts/with-xvfb.sh"
    SORVANI_ATSPI_INSIDE=1 exec dbus-run-session -- "$with_xvfb" -- "$0" "$@"
fi

workdir=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

"$launcher" --launch-immediately >"$workdir/a11y.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$sorvani" 2>"$workdir/sorvani.err" &
pids+=($!)
status=0
"$python" "$driver" || status=$?
[ "$status" -eq 0 ] || cat "$workdir/sorvani.err" >&2
exit "$status"
