#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts sorvani, converts 100 DEM to EUR with real key presses and mouse
# clicks, copies the result and reads the system clipboard from another
# process. Needs DISPLAY (exit 77, "skipped", without one), xdotool, xprop
# and xclip.
set -euo pipefail
sorvani=$1
if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: DISPLAY is not set; run through test.sh, which starts Xvfb"
    exit 77
fi
source "$(dirname "$0")/../../scripts/main-window-places.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$sorvani" 2>"${TMPDIR:-/tmp}/sorvani-e2e-$$.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Haldovik Sorvani 1\.2$' | head -n 1) \
    || fail "the main window did not appear"
title=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$title" = "Haldovik Sorvani 1.2" ] || fail "window title is '$title'"

eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y: the window's client origin

xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 50 100
click_source_row 3 # "DEM (Deutsche Mark)"
click_target_row 0 # "EUR (Euro)"
xdotool key Return
sleep 0.3
click_to_clipboard

clipboard=""
for _ in $(seq 20); do
    clipboard=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$clipboard" ] && break
    sleep 0.2
done
[ "$clipboard" = "51.1292 EUR" ] || fail "clipboard holds '$clipboard'"

# The dialogs open modally and close by their keys.
xdotool key alt+h
help=$(timeout 10 xdotool search --sync --onlyvisible --name '^Sorvani Hilfe$' | head -n 1) || fail "Alt+H opened no help"
# Owned by the main window, so the task bar shows one entry for the program.
owner=$(xprop -id "$help" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ "$((owner))" = "$window" ] || fail "the help dialog is not owned by the main window ($owner)"
xdotool windowfocus --sync "$help"
xdotool key Return
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Sorvani Hilfe$' >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name '^Sorvani Hilfe$' >/dev/null 2>&1 && fail "Enter did not close the help"

xdotool windowfocus --sync "$window"
xdotool key alt+a
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1) || fail "Alt+A opened no about box"
xdotool windowfocus --sync "$about"
xdotool key Escape
for _ in $(seq 20); do xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1 || break; sleep 0.2; done
xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1 && fail "Esc did not close the about box"

# Still converts afterwards: round to two places and copy again.
xdotool windowfocus --sync "$window"
click_rounding
xdotool key alt+b alt+z
sleep 0.3
clipboard=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
[ "$clipboard" = "51.13 EUR" ] || fail "after the dialogs the clipboard holds '$clipboard'"

click_close
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the program did not end when its window was closed"
trap - EXIT
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || { cat "${TMPDIR:-/tmp}/sorvani-e2e-$$.err" >&2; fail "the program ended with status $status"; }
rm -f "${TMPDIR:-/tmp}/sorvani-e2e-$$.err"
echo "end-to-end: 1 passed, 0 failed"
