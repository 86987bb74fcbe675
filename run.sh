#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program (installing any missing Debian packages first) and
# starts it. It checks for a display first, and builds nothing else: no
# tests, fuzzers or benchmarks.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
require_display
install_missing_packages build runtime
configure_and_build "$build" --target sorvani -DBUILD_TESTING=OFF
exec "$build/app/sorvani" "$@"
