#!/bin/sh
# SPDX-License-Identifier: MIT
# Start-up time and peak memory of sorvani against the floor window and the
# empty Qt window.
#
#   bench/startup/startup.sh BUILD_DIR [RUNS] [--check]
#
# Starts a private Xvfb and runs the three programs in turn RUNS times (30 by
# default, after one discarded warm-up run of each) under window_timer, each
# round in another order. It prints the median time from process start to the
# first painted window and the median peak resident memory of each, and
# sorvani's ratios to the two others. A ratio is the median of the ratios of
# the rounds: neighbouring runs share the machine's load of the moment, so
# this holds better than the ratio of the medians on a busy machine.
#
# The floor window is sorvani's own forms, texts and hidden dialogs without
# its pictures, fonts, style and translation; the empty window is a bare
# QWidget. The goal is sorvani at most 1.05 times the floor's time and 1.02
# times its memory; with --check the script exits with status 1 when it is
# missed. Status 2: the measurement itself failed.
#
# Needs Xvfb and a build directory configured with -DSORVANI_BENCH=ON that
# has the targets sorvani, floor_window, bare_window and window_timer.
set -eu

usage() {
    echo "usage: $0 BUILD_DIR [RUNS] [--check]" >&2
    exit 2
}

build=""
runs=30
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
floor=$build/bench/startup/floor-window/floor_window
bare=$build/bench/startup/bare-window/bare_window
timer=$build/bench/startup/window-timer/window_timer
for program in "$sorvani" "$floor" "$bare" "$timer"; do
    [ -x "$program" ] || {
        echo "$0: $program is missing; build with: cmake -S . -B $build -DSORVANI_BENCH=ON &&" \
            "cmake --build $build --target sorvani floor_window bare_window window_timer" >&2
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

# The same small, fixed environment for every program.
mkdir -m 700 "$work/runtime"
measure() { # ROUND LABEL PROGRAM
    printf 'round=%s ' "$1"
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime" \
        QT_QPA_PLATFORM=xcb "$timer" --label "$2" -- "$3" \
        || { echo "$0: a run of $2 failed (see window_timer's message above)" >&2; exit 2; }
}

measure 0 sorvani "$sorvani" >/dev/null
measure 0 floor "$floor" >/dev/null
measure 0 bare "$bare" >/dev/null
i=1
while [ "$i" -le "$runs" ]; do
    # Each program goes first, second and third in turn, so none always
    # follows the same one.
    case $((i % 3)) in
        1) order="sorvani floor bare" ;;
        2) order="floor bare sorvani" ;;
        0) order="bare sorvani floor" ;;
    esac
    for label in $order; do
        case $label in
            sorvani) measure "$i" sorvani "$sorvani" ;;
            floor) measure "$i" floor "$floor" ;;
            bare) measure "$i" bare "$bare" ;;
        esac
    done >>"$work/runs"
    i=$((i + 1))
done

title=$(grep ' label=sorvani ' "$work/runs" | head -n 1 | sed 's/.* size=\([0-9x]*\) title=/\1 /')
[ "$title" = '345x348 "Haldovik Sorvani 1.2"' ] || echo "warning: sorvani's window is $title, not 345x348 \"Haldovik Sorvani 1.2\"" >&2

awk -v runs="$runs" -v display="$display" -v check="$check" '
function field(name,   i, kv) {
    for (i = 1; i <= NF; ++i) {
        split($i, kv, "=")
        if (kv[1] == name) return kv[2]
    }
    return ""
}
# The median of the n values in v[1..n], which it sorts.
function median(v, n,   i, j, t) {
    for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function smallest(v, n,   i, m) { m = v[1]; for (i = 2; i <= n; ++i) if (v[i] < m) m = v[i]; return m }
function largest(v, n,   i, m) { m = v[1]; for (i = 2; i <= n; ++i) if (v[i] > m) m = v[i]; return m }
# Median, minimum and maximum of FIELD over the runs of LABEL, in s[].
function stats(label, name, s,   r, v) {
    for (r = 1; r <= runs; ++r) v[r] = value[label, r, name]
    s["min"] = smallest(v, runs); s["max"] = largest(v, runs); s["median"] = median(v, runs)
}
# The median over the rounds of LABEL / OTHER in FIELD.
function ratio(label, other, name,   r, v) {
    for (r = 1; r <= runs; ++r) v[r] = value[label, r, name] / value[other, r, name]
    return median(v, runs)
}
function row(label, name,   t, m, a, f) {
    stats(label, "startup_ms", t); stats(label, "hwm_kib", m)
    stats(label, "anon_kib", a); stats(label, "file_kib", f)
    printf "%-19s %8.1f ms %15s %8.2f MiB %13s %7.1f MiB %6.1f MiB\n", name, t["median"],
        sprintf("(%.1f-%.1f)", t["min"], t["max"]), m["median"] / 1024,
        sprintf("(%.2f-%.2f)", m["min"] / 1024, m["max"] / 1024), a["median"] / 1024, f["median"] / 1024
}
{
    r = field("round")
    label = field("label")
    value[label, r, "startup_ms"] = field("startup_ms")
    value[label, r, "hwm_kib"] = field("hwm_kib")
    value[label, r, "anon_kib"] = field("anon_kib")
    value[label, r, "file_kib"] = field("file_kib")
}
END {
    printf "Process start to first painted window, and peak resident memory: medians of %d runs each, Xvfb :%s\n\n", runs, display
    printf "%-19s %11s %15s %12s %13s %11s %10s\n", "", "first paint", "(min-max)", "peak RSS", "(min-max)", "anonymous", "files"
    row("sorvani", "sorvani")
    row("floor", "floor window")
    row("bare", "empty Qt window")
    floor_time = ratio("sorvani", "floor", "startup_ms")
    floor_memory = ratio("sorvani", "floor", "hwm_kib")
    printf "\nsorvani / floor window:    time %.3f, memory %.3f (goal: at most 1.05 and 1.02): %s\n",
        floor_time, floor_memory, (met = floor_time <= 1.05 && floor_memory <= 1.02) ? "met" : "missed"
    printf "sorvani / empty Qt window: time %.3f, memory %.3f\n",
        ratio("sorvani", "bare", "startup_ms"), ratio("sorvani", "bare", "hwm_kib")
    printf "floor / empty Qt window:   time %.3f, memory %.3f\n",
        ratio("floor", "bare", "startup_ms"), ratio("floor", "bare", "hwm_kib")
    printf "(ratios: medians of the rounds, each round one run of each program; anonymous and files:\n"
    printf " the resident set after the first paint, private pages and file pages, most of them shared\n"
    printf " library code)\n"
    exit (check == "yes" && !met) ? 1 : 0
}' "$work/runs"
