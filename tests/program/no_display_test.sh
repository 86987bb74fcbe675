#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the program where no display can be opened: it must say so in one
# German line that points to sorvani-convert, the way to convert without a
# screen, and end with status 1, never with Qt's English text and an abort.
set -uo pipefail
sorvani=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number with no X server behind it.
free=199
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# name, then the environment to run in (env(1) arguments)
while IFS='|' read -r name environment; do
    status=0
    # shellcheck disable=SC2086 # the environment column is split on purpose
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        ${environment//@free@/$free} "$sorvani" >"$work/out" 2>"$work/err" || status=$?
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'grafische Anzeige' "$work/err" \
        || ! grep -q 'sorvani-convert 100 DEM EUR' "$work/err" || [ -s "$work/out" ]; then
        echo "FAIL: $name: status $status, $lines lines on stderr:" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    fi
done <<'TABLE'
no display named|
X server not there|DISPLAY=:@free@
dead Wayland compositor|WAYLAND_DISPLAY=sorvani-nowhere
dead Wayland compositor, Wayland platform|WAYLAND_DISPLAY=sorvani-nowhere QT_QPA_PLATFORM=wayland
TABLE

[ "$failures" -eq 0 ] || exit 1
echo "no display: all cases passed"
