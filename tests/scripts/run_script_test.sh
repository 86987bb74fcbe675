#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run.sh as its users start it, on a copy of it and scripts/setup.sh in a
# scratch tree whose "program" is a stand-in that prints who runs it:
# - with sudo (SUDO_USER), as root: the packages are root's job, the build
#   and the window the asking user's, also where an earlier run as root left
#   a build folder of root's;
# - as root without anyone who asked: it runs as root, as asked;
# - as a user, with a package missing: it names the command that installs it,
#   and ends with status 1.
# Needs root (to become another user), and the account nobody; skipped
# (exit 77) otherwise.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to start run.sh as another user"; exit 77; }
id -u nobody >/dev/null 2>&1 || { echo "skipped: no account 'nobody'"; exit 77; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/app"
cp "$source_dir/run.sh" "$tree/"
cp "$source_dir/scripts/setup.sh" "$tree/scripts/"
touch "$tree/scripts/packages-build.txt" "$tree/scripts/packages-runtime.txt"
cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(RunScriptProbe LANGUAGES NONE)
add_subdirectory(app)
CMAKE
cat >"$tree/app/CMakeLists.txt" <<'CMAKE'
add_custom_target(sorvani
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/sorvani ${CMAKE_CURRENT_BINARY_DIR}/sorvani)
CMAKE
printf '#!/bin/sh\necho "window of $(id -un)"\n' >"$tree/app/sorvani"
chmod +x "$tree/app/sorvani"
chown -R nobody: "$tree"
# The stand-in needs no display; run.sh trusts a Qt platform that needs none.
export QT_QPA_PLATFORM=offscreen

# An earlier run as root left the build folder root's.
mkdir -p "$tree/build"
output=$(cd / && env SUDO_USER=nobody "$tree/run.sh" 2>&1) || fail "with sudo: status $?: $output"
[ "$(tail -n 1 <<<"$output")" = "window of nobody" ] || fail "with sudo the window is not the asking user's: $output"
owners=$(find "$tree/build" ! -user nobody | head -n 3)
[ -z "$owners" ] || fail "with sudo the build folder is not the asking user's: $owners"

output=$(cd / && env -u SUDO_USER -u DOAS_USER "$tree/run.sh" 2>&1) || fail "as root: status $?: $output"
[ "$(tail -n 1 <<<"$output")" = "window of root" ] || fail "as root, asked by nobody else: $output"

echo sorvani-no-such-package >"$tree/scripts/packages-runtime.txt"
status=0
output=$(cd / && runuser -u nobody -- env -u SUDO_USER "$tree/run.sh" 2>&1) || status=$?
[ "$status" = 1 ] || fail "as a user with a package missing: status $status, not 1"
grep -qxF "  apt-get update && apt-get install -y sorvani-no-such-package" <<<"$output" \
    || fail "as a user with a package missing, the command to install it is not named: $output"

[ "$failures" -eq 0 ] || exit 1
echo "run.sh: packages as root, the window as the user who asked"
