#!/usr/bin/env bash
# Runs the program natively on Wayland: a compositor of its own (weston's
# headless backend, drawing in memory), Qt's wayland platform, and checks
# that the window maps with its title and the desktop entry's app id, and
# answers: typed text arrives and "Schließen" ends the program with status 0.
# A headless compositor has no keyboard or mouse, so the window is driven
# through the accessibility bus (drive_window.py) on a D-Bus session of its
# own. Skipped (77) where weston, Qt's wayland plugin or the accessibility
# tools are missing (scripts/packages-runtime.txt, packages-test.txt).
# Usage: wayland_test.sh SORVANI_PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in weston dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
qt_plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$qt_plugins"/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || { echo "skipped: Qt's wayland plugin (qt6-wayland) is not installed"; exit 77; }

work=$(mktemp -d)
chmod 700 "$work" # the compositor's socket lives here, as in XDG_RUNTIME_DIR
weston_pid=
finish() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

export XDG_RUNTIME_DIR=$work
export WAYLAND_DISPLAY=wayland-sorvani-test
unset DISPLAY # no X server to fall back on
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --no-config \
    --idle-time=0 --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
[ -S "$work/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }

# WAYLAND_DEBUG logs every request of the program to the compositor.
status=0
QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client \
    dbus-run-session -- bash -c '
        "$1" 2>"$2/sorvani.log" &
        sorvani=$!
        "$3" >"$2/drive.log" 2>&1 || { kill $sorvani; exit 3; }
        for _ in $(seq 100); do kill -0 $sorvani 2>/dev/null || break; sleep 0.1; done
        kill -0 $sorvani 2>/dev/null && { kill $sorvani; exit 4; }
        wait $sorvani' \
    _ "$program" "$work" "$here/drive_window.py" >"$work/dbus.log" 2>&1 || status=$?
case $status in
    0) ;;
    3) cat "$work/drive.log" >&2; fail "the window did not answer on Wayland" ;;
    4) fail "sorvani did not end after 'Schließen' on Wayland" ;;
    *) tail -n 20 "$work/sorvani.log" >&2; fail "sorvani ended with status $status on Wayland" ;;
esac

requests=$work/sorvani.log
grep -qF 'xdg_toplevel' "$requests" || fail "sorvani made no Wayland window (no xdg_toplevel); did it fall back to X?"
grep -qF '.set_title("Haldovik Sorvani 1.2")' "$requests" || fail "the Wayland window lacks its title"
# Desktops match the app id to the desktop entry's name, sorvani.desktop.
grep -qF '.set_app_id("sorvani")' "$requests" || fail "the Wayland window's app id is not 'sorvani'"
# Mapped: after the compositor's first configure the window acknowledges it
# and commits a drawn buffer.
sed -n '/ack_configure/,$p' "$requests" | grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' \
    || fail "the Wayland window never showed a drawn buffer"
echo "wayland: the window maps, answers and closes on weston's headless compositor"
