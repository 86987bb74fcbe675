#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the real windows under Xvfb:
# docs/screenshot-main.png after converting 100 DEM to EUR, and the help
# dialog and the about box when the program has them.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sorvani=${1:-$root/build}/app/sorvani
command -v import >/dev/null || { echo "needs ImageMagick's import: apt-get install imagemagick" >&2; exit 1; }
source "$root/tests/lib/program.sh"
# The rest runs in an X server of its own.
on_own_display --screen 1024x768x24 "$root/scripts/screenshots.sh" "$@"
source "$root/scripts/main-window-places.sh"

start_program -- "$sorvani"
window=$(wait_for_window 'Haldovik Sorvani 1.2')
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus --sync "$window"
xdotool type --delay 30 100
click_source_row 3 # DEM
click_target_row 0 # EUR
xdotool key Return
xdotool mousemove 0 0 # no hint in the picture
sleep 1
import -window "$window" "$root/docs/screenshot-main.png"

shoot_dialog() { # key, title, file
    xdotool windowfocus --sync "$window"
    xdotool key "$1"
    local dialog
    dialog=$(wait_for_window "$2" 5) || return 0
    sleep 0.5
    import -window "$dialog" "$root/docs/$3"
    xdotool windowfocus --sync "$dialog"
    xdotool key Return
    wait_until_gone "$2" || true
}
shoot_dialog alt+h 'Sorvani Hilfe' screenshot-help.png
shoot_dialog alt+a 'Info' screenshot-about.png
echo "screenshots written to $root/docs"
