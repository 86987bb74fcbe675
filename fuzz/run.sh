#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang into build-fuzz/ and runs each for
# SECONDS (60 by default) from its seed corpus in fuzz/corpus/. What the
# fuzzers learn stays in build-fuzz/fuzz-corpus/, so a later run goes on
# from there. A finding stops the run: its input is saved in
# build-fuzz/fuzz-findings/, and the script exits non-zero.
#
# Usage: fuzz/run.sh [SECONDS [TARGET...]]     TARGET: convert_amount, extended, csv
#
# A finding replays on its own, with the failed check printed:
#   build-fuzz/fuzz/convert_amount/convert_amount_fuzzer build-fuzz/fuzz-findings/convert_amount-crash-...
# and once fixed, belongs in fuzz/corpus/TARGET/ as a regression case. The
# seeds there are written by fuzz/make_corpus.py.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SORVANI_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(convert_amount extended csv)

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSORVANI_FUZZ=ON -DSORVANI_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
mkdir -p "$build/fuzz-findings"
for target in "${targets[@]}"; do
    if [ "$target" = extended ] && ! [ -d "$build/fuzz/extended" ]; then
        echo "extended: needs the x87 unit, skipped on this processor"
        continue
    fi
    cmake --build "$build" --parallel "$(nproc)" --target "${target}_fuzzer" >/dev/null
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$target-")
    [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
    # A target's own options, one a line: -close_fd_mask=2 keeps a target's
    # messages out of the log (the sanitizers' reports still reach it).
    [ -f "$root/fuzz/$target.options" ] && mapfile -t -O "${#options[@]}" options <"$root/fuzz/$target.options"
    echo "== $target for $seconds s (log: $build/fuzz-$target.log)"
    status=0
    "$build/fuzz/$target/${target}_fuzzer" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" \
        >"$build/fuzz-$target.log" 2>&1 || status=$?
    if [ $status -ne 0 ]; then
        tail -n 40 "$build/fuzz-$target.log" >&2
        echo "$target: finding saved in $build/fuzz-findings/" >&2
        exit 1
    fi
    grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))' "$build/fuzz-$target.log"
done
