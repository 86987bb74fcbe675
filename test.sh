#!/usr/bin/env bash
# Builds Sorvani with its tests (installing any missing Debian packages first)
# and runs every test. The end-to-end test gets its own X server.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
setup_and_build "$build"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

ctest --test-dir "$build" --output-on-failure "$@"
