#!/bin/sh
# SPDX-License-Identifier: MIT
# How soon the search service answers: the first query, for which the session
# bus starts the service, against later queries and against a call that the
# bus answers itself. Each run has a fresh private session bus that finds the
# installed activation file the way a desktop session does, through
# XDG_DATA_DIRS.
#
#   bench/search-provider/activation.sh BUILD_DIR [RUNS]
#
# Prints medians over RUNS (15 by default) in milliseconds, as the calling
# client sees them. Goals: the first answer within 50 ms, a later one within
# 1 ms. Needs the targets sorvani-search-provider and search_activation_timer.
set -eu

build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-15}
timer=$build/bench/search-provider/activation-timer/search_activation_timer
[ -x "$timer" ] || { echo "$0: build the target search_activation_timer first" >&2; exit 2; }
command -v dbus-run-session >/dev/null || { echo "$0: dbus-run-session is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" --component search_provider >/dev/null

i=0
while [ "$i" -lt "$runs" ]; do
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_DIRS="$work/prefix/share" XDG_DATA_HOME="$work/home" \
        dbus-run-session -- "$timer" >>"$work/times" 2>/dev/null
    i=$((i + 1))
done

median() {
    cut -d' ' -f"$1" "$work/times" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "medians over $runs runs, ms:"
echo "  the bus answers itself:             $(median 1)"
echo "  first query, starting the service:  $(median 2)"
echo "  a later query (median of 200):      $(median 3)"
