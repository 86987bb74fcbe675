# shellcheck shell=bash
# Sourced by run.sh, test.sh and .ci/run: installs what is missing, then
# configures and builds.
#   install_missing_packages LIST...   LIST: build, runtime, test, fuzz, bench
#                                      (scripts/packages-LIST.txt)
#   ensure_german_locale
#   configure_and_build BUILD_DIR [cmake options...]

sorvani_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local list wanted=() missing=()
    for list in "$@"; do
        mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$sorvani_root/scripts/packages-$list.txt")
    done
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The tests check that results never depend on a German locale.
ensure_german_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    [ "$(id -u)" -eq 0 ] || return 0
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || true
}

configure_and_build() {
    local build_dir=$1
    shift
    cmake -S "$sorvani_root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}
