# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Where the main window's controls sit and how to click them with xdotool,
# for the scripts that drive the real window from outside
# (tests/program/end_to_end.sh, scripts/screenshots.sh). Sourced by bash after
# `eval "$(xdotool getwindowgeometry --shell "$window")"`, which sets X and Y
# to the window's client origin; every place below counts from there.

# A left click at (x, y) in the window, and a moment for the program to act.
click_at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }

# The middle of row ROW (0 = EUR) of a list: list top, frame, rows above, half a row.
list_row_y() { echo $((40 + 2 + $1 * 13 + 6)); }

click_source_row() { click_at 60 "$(list_row_y "$1")"; }   # ListBox1
click_target_row() { click_at 230 "$(list_row_y "$1")"; }  # ListBox2
click_rounding() { click_at 70 240; }                      # "Runden auf 2 Stellen"
click_to_clipboard() { click_at 124 320; }                 # "In die Zwischanablage"
click_close() { click_at 296 320; }                        # "Schließen"
