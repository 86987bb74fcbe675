#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times sorvani-convert --batch on a million distinct everyday lines against
# a mawk one-liner that does the naive arithmetic on the same file (divide,
# multiply, printf), alternating the two, and prints the medians of CPU and
# wall-clock time, the time per line and the ratio. Then the peak memory of
# --batch on that file and on one line of 100 MB, which must stay alike.
#
# Usage: bench/batch.sh BUILD_DIR [RUNS]      (RUNS of each, 7 by default)
# Needs python3 (writes the lines from a fixed seed), mawk and GNU time.
set -euo pipefail
build=${1:?usage: bench/batch.sh BUILD_DIR [RUNS]}
runs=${2:-7}
convert="$build/cli/sorvani-convert"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/lines" <<'PY'
import random, sys
codes = "EUR ATS BEF DEM ESP FMK FRF GRD IEP ITL LUF NLG PTE".split()
rng = random.Random(20011201)
with open(sys.argv[1], "w") as out:
    for _ in range(1_000_000):
        cents = rng.randrange(10_000_000)
        point = "," if rng.randrange(4) == 0 else "."
        out.write(f"{cents // 100}{point}{cents % 100:02d}\t{rng.choice(codes)}\t{rng.choice(codes)}\t{rng.choice('24')}\n")
PY
"$convert" --list >"$work/rates"
naive=(mawk -F'\t' 'NR == FNR { rate[$1] = $2; next }
    { a = $1; comma = sub(/,/, ".", a); s = sprintf("%." $4 "f", a / rate[$2] * rate[$3])
      if (comma) sub(/\./, ",", s); print s " " $3 }' "$work/rates" "$work/lines")

# One run of the command, its output thrown away: appends its wall-clock and
# its CPU seconds (user + system), which a busy machine inflates less, both
# to the microsecond (GNU time rounds to 10 ms, a tenth of a run here).
measure() {
    python3 - "$@" <<'PY'
import os, sys, time
into, command = sys.argv[1], sys.argv[2:]
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
    os.execvp(command[0], command)
_, _, usage = os.wait4(pid, 0)
wall = time.monotonic() - start
with open(into + ".wall", "a") as out:
    print(f"{wall:.6f}", file=out)
with open(into + ".cpu", "a") as out:
    print(f"{usage.ru_utime + usage.ru_stime:.6f}", file=out)
PY
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

[ "$("$convert" --batch <"$work/lines" | wc -l)" = "$("${naive[@]}" | wc -l)" ] || { echo "line counts differ" >&2; exit 1; }
for _ in $(seq "$runs"); do
    measure "$work/batch" sh -c 'exec "$0" --batch <"$1"' "$convert" "$work/lines"
    measure "$work/mawk" "${naive[@]}"
done
lines=$(wc -l <"$work/lines")
printf '%d lines, median of %d alternating runs:\n' "$lines" "$runs"
for kind in cpu wall; do
    awk -v b="$(median "$work/batch.$kind")" -v m="$(median "$work/mawk.$kind")" -v n="$lines" -v k="$kind" 'BEGIN {
        printf "  %-4s sorvani-convert --batch %.4f s (%5.1f ns a line), mawk %.4f s (%5.1f ns a line), ratio %.2f\n",
            k, b, b * 1e9 / n, m, m * 1e9 / n, b / m
    }'
done
head -c 100000000 /dev/zero | tr '\0' '1' >"$work/long"
printf '\tEUR\tDEM\t2\n' >>"$work/long"
for input in lines long; do
    /usr/bin/time -q -f "  peak memory of --batch on $input: %M KiB" -o "$work/memory" \
        "$convert" --batch <"$work/$input" >/dev/null || true
    cat "$work/memory"
done
