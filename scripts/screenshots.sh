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

# The rest runs in an X server of its own.
if [ -z "${SORVANI_SCREENSHOT_SERVER:-}" ]; then
    SORVANI_SCREENSHOT_SERVER=1 exec "$root/scripts/with-xvfb.sh" --screen 1024x768x24 "$root/scripts/screenshots.sh" "$@"
fi
source "$root/scripts/main-window-places.sh"

"$sorvani" 2>/dev/null &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Haldovik Sorvani 1\.2$' | head -n 1)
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
    dialog=$(timeout 5 xdotool search --sync --onlyvisible --name "^$2\$" | head -n 1) || return 0
    sleep 0.5
    import -window "$dialog" "$root/docs/$3"
    xdotool windowfocus --sync "$dialog"
    xdotool key Return
    sleep 0.3
}
shoot_dialog alt+h 'Sorvani Hilfe' screenshot-help.png
shoot_dialog alt+a 'Info' screenshot-about.png
echo "screenshots written to $root/docs"
