#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own packages: compiled
# and linked with the flags dpkg-buildflags gives, every hardening feature on
# (fortify, stack protector, relro and bindnow, PIE), and started from the
# source folder, whose path those flags map to "." in the programs. Two runs
# on the same commit give the same bytes, wherever the clone lies, as long as
# the build folder lies inside it. Prints the package's path.
#
# Prints the progress on stderr.
# Usage: packaging/make-deb.sh [BUILD_DIR [CMAKE_OPTION...]]
#   BUILD_DIR defaults to build-deb/ in the source folder.
#   SOURCE_DATE_EPOCH, the date of every file in the package, defaults to the
#   date of the last commit (packaging/source-date-epoch.cmake).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-deb}")
[ $# -eq 0 ] || shift
cd "$root"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Build type None: the flags above are all there is, as in Debian's own builds.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >&2
cmake --build "$build" --parallel "$(nproc)" >&2
rm -f "$build"/sorvani_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/sorvani_*.deb
