#!/usr/bin/env bash
# Builds Sorvani (installing any missing Debian packages first) and starts it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build="$sorvani_root/build"
setup_and_build "$build"
exec "$build/app/sorvani" "$@"
