#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Sorvani with its tests (installing any missing Debian packages first)
# and runs every test. The end-to-end test gets its own X server. Nothing is
# installed beyond the missing packages: the test that installs Sorvani's own
# package with apt and removes it again runs only with
# SORVANI_TEST_INSTALL_PACKAGE=1 (.ci/run sets it).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
install_missing_packages build runtime test
ensure_german_locale
configure_and_build "$build" -DBUILD_TESTING=ON

"$sorvani_root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure "$@"
