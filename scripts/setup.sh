# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by run.sh, test.sh and .ci/run: installs what is missing, then
# configures and builds.
#   install_missing_packages LIST...   LIST: build, runtime, test, fuzz, bench
#                                      (scripts/packages-LIST.txt, and
#                                      packages-LIST-CODENAME.txt for what
#                                      differs between Debian releases,
#                                      e.g. packages-desktops-trixie.txt)
#   ensure_german_locale
#   require_display                    exits unless the window has a screen
#   asking_user                        under sudo or doas as root: the user
#                                      who asked (prints nothing otherwise)
#   exec_as_user USER COMMAND...       runs COMMAND as USER, in USER's
#                                      session (runtime folder, bus)
#   configure_and_build BUILD_DIR [--target TARGET]... [cmake options...]
#                                      builds the TARGETs, or everything

sorvani_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local list file codename wanted=() missing=()
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    for list in "$@"; do
        for file in "$sorvani_root/scripts/packages-$list.txt" "$sorvani_root/scripts/packages-$list-$codename.txt"; do
            [ -f "$file" ] || continue
            mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$file")
        done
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

# A window without a screen fails only after the build; say so before it.
# Trusts a Qt platform the user chose that needs no display (offscreen,
# vnc, ...) and a remote X display, which only connecting would test.
require_display() {
    local socket number
    case "${QT_QPA_PLATFORM:-}" in
        '' | xcb* | wayland*) ;;
        *) return 0 ;;
    esac
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        case "$WAYLAND_DISPLAY" in
            /*) socket=$WAYLAND_DISPLAY ;;
            *) socket=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY ;;
        esac
        [ -S "$socket" ] && return 0
    fi
    if [ -n "${DISPLAY:-}" ]; then
        case "$DISPLAY" in
            :* | unix:*)
                number=${DISPLAY#*:}
                [ -S "/tmp/.X11-unix/X${number%%.*}" ] && return 0 ;;
            *) return 0 ;;
        esac
    fi
    echo "No display to show the window on: start Sorvani from a desktop session" >&2
    echo "(DISPLAY or WAYLAND_DISPLAY naming a running server)." >&2
    exit 1
}

asking_user() {
    [ "$(id -u)" -eq 0 ] || return 0
    local user=${SUDO_USER:-${DOAS_USER:-}}
    [ -n "$user" ] && [ "$user" != root ] && id -u "$user" >/dev/null 2>&1 && echo "$user"
    return 0
}

# sudo keeps DISPLAY and XAUTHORITY but not the session's runtime folder,
# where its Wayland socket and its bus live: they are found again there.
exec_as_user() {
    local user=$1 uid runtime environment=()
    shift
    uid=$(id -u "$user")
    runtime=/run/user/$uid
    if [ -d "$runtime" ]; then
        environment+=("XDG_RUNTIME_DIR=$runtime")
        [ -S "$runtime/bus" ] && environment+=("DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus")
    fi
    exec runuser -u "$user" -- env "${environment[@]}" "$@"
}

configure_and_build() {
    local build_dir=$1 targets=() options=()
    shift
    while [ $# -gt 0 ]; do
        case "$1" in
            --target) targets+=(--target "$2"); shift 2 ;;
            *) options+=("$1"); shift ;;
        esac
    done
    cmake -S "$sorvani_root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
}
