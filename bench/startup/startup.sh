#!/bin/sh
# Start-up time and peak memory of sorvani against a bare Qt Widgets window.
#
#   bench/startup/startup.sh BUILD_DIR [RUNS] [--check]
#
# Starts a private Xvfb, runs both programs alternately RUNS times (15 by
# default, after one discarded warm-up run of each) under window_timer, and
# prints the median time from process start to the first painted window, the
# median peak resident memory, and sorvani's ratios to the bare window. The
# goal is that both ratios are at most 1.15; with --check the script exits
# with status 1 when they are not. Status 2: the measurement itself failed.
#
# Needs Xvfb and a build directory configured with -DSORVANI_BENCH=ON that
# has the targets sorvani, bare_window and window_timer.
set -eu

usage() {
    echo "usage: $0 BUILD_DIR [RUNS] [--check]" >&2
    exit 2
}

build=""
runs=15
check=no
for argument in "$@"; do
    case "$argument" in
        --check) check=yes ;;
        -*) usage ;;
        *)
            if [ -z "$build" ]; then build=$argument
            else runs=$argument
            fi ;;
    esac
done
[ -n "$build" ] || usage
case "$runs" in
    ''|*[!0-9]*) echo "$0: RUNS must be a whole number" >&2; exit 2 ;;
esac
[ "$runs" -ge 1 ] || { echo "$0: RUNS must be at least 1" >&2; exit 2; }

sorvani=$build/app/sorvani
bare=$build/bench/startup/bare-window/bare_window
timer=$build/bench/startup/window-timer/window_timer
for program in "$sorvani" "$bare" "$timer"; do
    [ -x "$program" ] || {
        echo "$0: $program is missing; build with: cmake -S . -B $build -DSORVANI_BENCH=ON &&" \
            "cmake --build $build --target sorvani bare_window window_timer" >&2
        exit 2
    }
done

# The measurement runs in an X server of its own (status 2 when it does not
# start). No cursor: its sprite would be redrawn inside a window that maps
# under it.
if [ -z "${SORVANI_STARTUP_SERVER:-}" ]; then
    root=$(cd "$(dirname "$0")/../.." && pwd)
    SORVANI_STARTUP_SERVER=1 exec "$root/scripts/with-xvfb.sh" --screen 1024x768x24 --no-cursor \
        "$root/bench/startup/startup.sh" "$@"
fi
display=${DISPLAY#:}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# The same small, fixed environment for both programs.
mkdir -m 700 "$work/runtime"
measure() { # LABEL PROGRAM
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime" \
        QT_QPA_PLATFORM=xcb "$timer" --label "$1" -- "$2" \
        || { echo "$0: a run of $1 failed (see window_timer's message above)" >&2; exit 2; }
}

measure sorvani "$sorvani" >/dev/null
measure bare "$bare" >/dev/null
i=1
while [ "$i" -le "$runs" ]; do
    # Alternate which program goes first, so neither always follows the other.
    if [ $((i % 2)) -eq 1 ]; then
        measure sorvani "$sorvani" >>"$work/runs"
        measure bare "$bare" >>"$work/runs"
    else
        measure bare "$bare" >>"$work/runs"
        measure sorvani "$sorvani" >>"$work/runs"
    fi
    i=$((i + 1))
done

# The value of field NAME (startup_ms, hwm_kib, ...) of every run of LABEL.
values() { # LABEL NAME
    grep "^label=$1 " "$work/runs" | tr ' ' '\n' | sed -n "s/^$2=//p"
}
# "median minimum maximum" of numbers, one a line.
statistics() {
    sort -n | awk '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
# The statistics of the fields the table shows, in its order.
summary() { # LABEL
    for field in startup_ms map_ms hwm_kib anon_kib file_kib; do
        values "$1" "$field" | statistics
    done | tr '\n' ' '
}

title=$(grep '^label=sorvani ' "$work/runs" | head -n 1 | sed 's/.* size=\([0-9x]*\) title=/\1 /')
[ "$title" = '345x348 "Haldovik Sorvani 1.2"' ] || echo "warning: sorvani's window is $title, not 345x348 \"Haldovik Sorvani 1.2\"" >&2

awk -v runs="$runs" -v display="$display" -v check="$check" \
    -v sorvani="$(summary sorvani)" -v bare="$(summary bare)" '
# Fields of a summary: 1-3 first paint, 4-6 mapped, 7-9 peak RSS, 10-12
# anonymous, 13-15 files; each as median, minimum, maximum.
function mib(kib) { return kib / 1024 }
function row(name, s) {
    printf "%-15s %8.1f ms %15s %8.1f ms %8.1f MiB %13s %7.1f MiB %6.1f MiB\n", name, s[1],
        "(" s[2] "-" s[3] ")", s[4], mib(s[7]), sprintf("(%.1f-%.1f)", mib(s[8]), mib(s[9])), mib(s[10]), mib(s[13])
}
BEGIN {
    split(sorvani, s, " ")
    split(bare, b, " ")
    printf "Process start to first painted window, and peak resident memory: medians of %d runs each, Xvfb :%s\n\n", runs, display
    printf "%-15s %11s %15s %11s %12s %13s %11s %10s\n", "", "first paint", "(min-max)", "mapped", "peak RSS", "(min-max)", "anonymous", "files"
    row("sorvani", s)
    row("bare Qt window", b)
    time_ratio = s[1] / b[1]
    memory_ratio = s[7] / b[7]
    met = time_ratio <= 1.15 && memory_ratio <= 1.15
    printf "\nsorvani / bare: time %.2f, memory %.2f (goal: each at most 1.15): %s\n", time_ratio, memory_ratio, met ? "met" : "missed"
    printf "(anonymous and files: the resident set after the first paint, split into private pages and\n"
    printf " file pages, most of them library code shared with other Qt programs)\n"
    exit (check == "yes" && !met) ? 1 : 0
}'
