#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times sorvani-convert --batch on a million distinct everyday lines against
# a mawk one-liner that does the naive arithmetic on the same file (divide,
# multiply, printf), alternating the two, and prints the medians of CPU and
# wall-clock time, the time per line and the ratio. Then the same for --csv
# on a million records of five fields, two of them converted, against cat,
# the same mawk arithmetic on fields split at every ';', and Miller (mlr), a
# CSV tool that reads quotes as --csv does. Last, the peak memory of --batch
# and --csv on those files, on a line or field of 100 MB and on a CSV file of
# 1 GB, which must all stay alike.
#
# With a second build, its --csv joins the alternation on the same file, so
# that a change to reading cells shows whether a record got slower.
#
# Usage: bench/batch.sh BUILD_DIR [RUNS [BASELINE_BUILD_DIR]]   (RUNS of each, 7 by default)
# Needs python3 (writes the files from a fixed seed), mawk, GNU time and,
# for its column only, Miller.
set -euo pipefail
build=${1:?usage: bench/batch.sh BUILD_DIR [RUNS [BASELINE_BUILD_DIR]]}
runs=${2:-7}
baseline=${3:-}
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
python3 - "$work/records.csv" <<'PY'
import random, sys
rng = random.Random(20020101)
texts = ["Kaffee", "Tee", "Miete Dezember", "\"Buch \"\"Der Euro\"\"\"", "Fahrkarte", "\"Pfand, Flaschen\""]
with open(sys.argv[1], "w", newline="") as out:
    out.write("Beleg;Datum;Text;Betrag;Soll\r\n")
    for record in range(1_000_000):
        amounts = []
        for _ in range(2):
            cents = rng.randrange(10_000_000)
            amounts.append(f"{cents // 100},{cents % 100:02d}" if rng.randrange(4) else str(cents // 100))
        day = rng.randrange(28) + 1
        out.write(f"B-{record};{day:02d}.12.2001;{rng.choice(texts)};{amounts[0]};{amounts[1]}\r\n")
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

csv=(sh -c 'exec "$0" --csv --column Betrag --column Soll --from DEM --to EUR -d 2 "$1"' "$convert" "$work/records.csv")
naive_csv=(mawk -F';' -v OFS=';' 'NR == 1 { print $1, $2, $3, $4, $4 " (EUR)", $5, $5 " (EUR)"; next }
    { for (i = 4; i <= 5; ++i) { a = $i; comma = sub(/,/, ".", a); v[i] = sprintf("%.2f", a / 1.95583)
                                 if (comma) sub(/\./, ",", v[i]) }
      print $1, $2, $3, $4, v[4], $5, v[5] }' "$work/records.csv")
miller=(mlr --csv --ifs ';' --ofs ';' put '$["Betrag (EUR)"] = fmtnum(float(gsub(string($Betrag), ",", ".")) / 1.95583, "%.2f");
    $["Soll (EUR)"] = fmtnum(float(gsub(string($Soll), ",", ".")) / 1.95583, "%.2f")' "$work/records.csv")
[ "$("${csv[@]}" | wc -l)" = "$("${naive_csv[@]}" | wc -l)" ] || { echo "record counts differ" >&2; exit 1; }
tools=(csv mawk_csv cat)
command -v mlr >/dev/null && tools+=(miller)
if [ -n "$baseline" ]; then
    baseline_csv=("${csv[@]}")
    baseline_csv[3]="$baseline/cli/sorvani-convert"
    cmp -s <("${csv[@]}") <("${baseline_csv[@]}") || { echo "the baseline writes another file" >&2; exit 1; }
    tools+=(baseline)
fi
# The two builds take turns at going first, so that neither always runs
# right after the cheap commands.
for round in $(seq "$runs"); do
    if [ -n "$baseline" ] && [ $((round % 2)) = 0 ]; then measure "$work/baseline" "${baseline_csv[@]}"; fi
    measure "$work/csv" "${csv[@]}"
    if [ -n "$baseline" ] && [ $((round % 2)) = 1 ]; then measure "$work/baseline" "${baseline_csv[@]}"; fi
    measure "$work/mawk_csv" "${naive_csv[@]}"
    measure "$work/cat" cat "$work/records.csv"
    if command -v mlr >/dev/null; then measure "$work/miller" "${miller[@]}"; fi
done
records=$(($(wc -l <"$work/records.csv") - 1))
printf '%d records of 5 fields, 2 converted, median of %d alternating runs (ns a record, ratio to --csv):\n' \
    "$records" "$runs"
for kind in cpu wall; do
    line="  $kind"
    for tool in "${tools[@]}"; do
        line+=$(awk -v t="$(median "$work/$tool.$kind")" -v c="$(median "$work/csv.$kind")" -v n="$records" \
            -v name="$tool" 'BEGIN { printf "  %s %.1f (%.2f)", name, t * 1e9 / n, t / c }')
    done
    echo "$line"
done
# The machine's speed drifts between rounds: the ratio of each round's pair
# says more than the ratio of the medians.
if [ -n "$baseline" ]; then
    paste "$work/baseline.cpu" "$work/csv.cpu" | awk '{ print $2 / $1 }' | sort -n >"$work/pair-ratios"
    printf '  cpu  --csv / baseline, median of the %d rounds'"'"' ratios: %.3f (%.3f to %.3f)\n' "$runs" \
        "$(median "$work/pair-ratios")" "$(head -n 1 "$work/pair-ratios")" "$(tail -n 1 "$work/pair-ratios")"
fi

head -c 100000000 /dev/zero | tr '\0' '1' >"$work/long"
printf '\tEUR\tDEM\t2\n' >>"$work/long"
{ printf 'Text;Betrag\n"'; head -c 100000000 /dev/zero | tr '\0' 'x'; printf '";1,5\nx;'
  head -c 100000000 /dev/zero | tr '\0' '1'; printf '\n'; } >"$work/long.csv"
peak() { # peak NAME COMMAND...: the peak resident set of COMMAND, its output thrown away
    local name=$1
    shift
    /usr/bin/time -q -f "  peak memory of $name: %M KiB" -o "$work/memory" "$@" >/dev/null || true
    cat "$work/memory"
}
for input in lines long; do
    peak "--batch on $input" sh -c 'exec "$0" --batch <"$1"' "$convert" "$work/$input"
done
peak "--csv on 1 M records" "${csv[@]}"
peak "--csv on fields of 100 MB" "$convert" --csv --column 2 --from DEM --to EUR "$work/long.csv"
peak "--csv on 1 GB" sh -c 'yes "B-1;01.12.2001;\"Kaffee; 500 g\";8,99;100" | head -c 1000000000 |
    "$0" --csv --column 4 --column 5 --from DEM --to EUR' "$convert"
