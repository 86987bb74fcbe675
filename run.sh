#!/usr/bin/env bash
# Builds Sorvani (installing any missing Debian packages first) and starts it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
install_missing_packages build runtime
configure_and_build "$build" -DBUILD_TESTING=OFF
exec "$build/app/sorvani" "$@"
