#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every target with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs the whole test
# suite there, the end-to-end test in an X server of its own. Every report,
# also one from a program that a test starts in the background, is written
# to build-sanitize/sanitizer-reports/ and fails the run; lsan.supp names
# the few leaks of system libraries that are not ours. The packaging tests
# are left out: the package is built apart, without the sanitizers.
#
# Usage: tests/sanitizers/run.sh [ctest options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${SORVANI_SANITIZE_BUILD:-$root/build-sanitize}
reports="$build/sanitizer-reports"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANI_SANITIZE=ON -DSORVANI_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"

rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
status=0
"$root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure -E '^packaging' "$@" || status=$?

if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do
        echo "== $report"
        cat "$report"
    done
    echo "Sanitizer reports above: the run fails." >&2
    status=1
fi
exit $status
