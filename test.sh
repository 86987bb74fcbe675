#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Sorvani with its tests (installing any missing Debian packages first)
# and runs every test. The end-to-end test gets its own X server. Nothing is
# installed beyond the missing packages: the test that installs Sorvani's own
# package with apt and removes it again runs only with
# SORVANI_TEST_INSTALL_PACKAGE=1 (.ci/run sets it).
#
# The tests with real desktops (GNOME Shell and KWin, headless), a real
# screen reader (Orca) and a real spreadsheet program (LibreOffice Calc) need
# large packages: they are installed and those tests run only with
# SORVANI_TEST_DESKTOPS=1, SORVANI_TEST_SCREEN_READER=1 and SORVANI_TEST_OFFICE=1
# (.ci/run sets all three); otherwise the tests say they were skipped, and so
# does the last line here.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
lists=(build runtime test)
skipped=()
if [ "${SORVANI_TEST_DESKTOPS:-}" = 1 ]; then lists+=(desktops); else skipped+=("real desktop sessions (SORVANI_TEST_DESKTOPS=1)"); fi
if [ "${SORVANI_TEST_SCREEN_READER:-}" = 1 ]; then lists+=(screen-reader); else skipped+=("the screen reader (SORVANI_TEST_SCREEN_READER=1)"); fi
if [ "${SORVANI_TEST_OFFICE:-}" = 1 ]; then lists+=(office); else skipped+=("a real spreadsheet program (SORVANI_TEST_OFFICE=1)"); fi
install_missing_packages "${lists[@]}"
ensure_german_locale
configure_and_build "$build" -DBUILD_TESTING=ON

status=0
"$sorvani_root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure "$@" || status=$?
for what in "${skipped[@]}"; do
    echo "Skipped: the tests with $what."
done
exit "$status"
