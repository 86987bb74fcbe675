#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package the way Debian builds its own packages: compiled
# and linked with the flags dpkg-buildflags gives, every hardening feature on
# (fortify, stack protector, relro and bindnow, PIE), and started from the
# source folder, whose path those flags map to "." in the programs. Two runs
# on the same commit give the same bytes, wherever the clone lies, when the
# build folder is the same inside it (build-deb/ by default): the generated
# sources name the headers relative to it, and those names shape the build
# IDs. Prints the package's path.
#
# Prints the progress on stderr.
# Usage: packaging/make-deb.sh [BUILD_DIR [CMAKE_OPTION...]]
#   BUILD_DIR defaults to build-deb/ in the source folder.
#   SOURCE_DATE_EPOCH, the date of every file in the package and of the
#   pictures compiled into the program (rcc records one), defaults to the
#   date of the last commit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-deb}")
[ $# -eq 0 ] || shift
cd "$root"

# Outside a git checkout (a source tarball), the date of the latest
# changelog entry, as Debian's own package builds take it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null \
        || date -d "$(sed -n 's/^ -- .*>  //p' packaging/changelog.in | head -n 1)" +%s)
    export SOURCE_DATE_EPOCH
fi
# rcc writes the date into the resource sources it generates, so a build
# folder made with another date generates them again.
stamp=$build/source-date-epoch
if [ -d "$build" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    find "$build" -name 'qrc_*.cpp' -delete
fi

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The build folder is named "build" in the programs' debugging data too,
# which shapes the build IDs that stay after stripping.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$build=build"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Build type None: the flags above are all there is, as in Debian's own builds.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >&2
echo "$SOURCE_DATE_EPOCH" >"$stamp"
cmake --build "$build" --parallel "$(nproc)" >&2
rm -f "$build"/sorvani_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/sorvani_*.deb
