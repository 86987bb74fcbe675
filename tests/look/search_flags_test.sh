#!/bin/bash
# SPDX-License-Identifier: MIT
# The flags beside the desktop search's answers stand out on a dark theme
# and on a light one at the size the desktops draw them: GNOME Shell 24
# pixels (on its dark overview), KRunner 22 (on Breeze, light or dark).
# Each flag is laid on the background, scaled as the desktops scale it, and
# its outermost ring of pixels must differ clearly from the bare background;
# a flag whose edge melts into the background loses its shape there.
#
#   search_flags_test.sh FLAGS_DIR
set -u
source "$(dirname "$0")/../lib/program.sh"
require_tools convert
flags=${1:?usage: $0 FLAGS_DIR}

# The least mean difference in grey (0 to 1) between the ring and the
# background; the flags' own grey rim on their light plate gives about 0.3.
least=0.12
failures=0
for flag in "$flags"/*.png; do
    for size in 24 22; do
        for background in '#303030' '#232629' '#eff0f1' '#ffffff'; do
            ring=$(convert -size ${size}x$size "xc:$background" \( "$flag" -filter Triangle -resize ${size}x$size \) \
                -gravity center -composite \( -size ${size}x$size "xc:$background" \) -compose difference -composite \
                -colorspace Gray \( +clone -shave 1x1 -fill black -colorize 100 \) -compose copy -composite \
                -format "%[fx:mean * w * h / (2 * (w + h) - 4)]" info:)
            if awk -v ring="$ring" -v least="$least" 'BEGIN { exit !(ring < least) }'; then
                echo "FAIL $(basename "$flag") at $size px on $background: its edge differs by $ring from the background"
                failures=$((failures + 1))
            fi
        done
    done
done
[ $failures -eq 0 ] || exit 1
echo "all checks passed"
