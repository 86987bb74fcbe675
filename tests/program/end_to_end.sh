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
here=$(dirname "$0")
source "$here/../lib/program.sh"
source "$here/../../scripts/main-window-places.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

start_program -- "$sorvani"
window=$(wait_for_window 'Haldovik Sorvani 1.2') || fail "the main window did not appear"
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

clipboard_is() { clipboard=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true); [ -n "$clipboard" ]; }
wait_until 4 clipboard_is || true
[ "$clipboard" = "51.1292 EUR" ] || fail "clipboard holds '$clipboard'"

# The dialogs open modally and close by their keys.
xdotool key alt+h
help=$(wait_for_window 'Sorvani Hilfe' 10) || fail "Alt+H opened no help"
# Owned by the main window, so the task bar shows one entry for the program.
owner=$(xprop -id "$help" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ "$((owner))" = "$window" ] || fail "the help dialog is not owned by the main window ($owner)"
xdotool windowfocus --sync "$help"
xdotool key Return
wait_until_gone 'Sorvani Hilfe' 4 || fail "Enter did not close the help"

xdotool windowfocus --sync "$window"
xdotool key alt+a
about=$(wait_for_window 'Info' 10) || fail "Alt+A opened no about box"
xdotool windowfocus --sync "$about"
xdotool key Escape
wait_until_gone 'Info' 4 || fail "Esc did not close the about box"

# Still converts afterwards: round to two places and copy again.
xdotool windowfocus --sync "$window"
click_rounding
xdotool key alt+b alt+z
sleep 0.3
clipboard=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
[ "$clipboard" = "51.13 EUR" ] || fail "after the dialogs the clipboard holds '$clipboard'"

click_close
status=0
wait_for_exit "$program" 5 || status=$?
[ "$status" -ne 124 ] || fail "the program did not end when its window was closed"
[ "$status" -eq 0 ] || { cat "$program_log" >&2; fail "the program ended with status $status"; }
echo "end-to-end: 1 passed, 0 failed"
