#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program (installing any missing Debian packages first) and
# starts it. It checks for a display first, and builds nothing else: no
# tests, fuzzers or benchmarks.
#
# Run by a user, it names the command that installs what is missing. Run
# with sudo (or doas), it installs the packages as root, then builds and
# starts the window as the user who asked: never a window as root, nor a
# build folder that the user cannot rebuild.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
user=$(asking_user)
[ -n "$user" ] || require_display
install_missing_packages build runtime
if [ -n "$user" ]; then
    # A build folder made by an earlier run as root becomes the user's.
    [ ! -d "$build" ] || chown -R "$user": "$build"
    exec_as_user "$user" "$sorvani_root/run.sh" "$@"
fi
configure_and_build "$build" --target sorvani -DBUILD_TESTING=OFF
exec "$build/app/sorvani" "$@"
