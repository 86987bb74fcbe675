#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs COMMAND on a copy of this tree inside a fresh Debian 13 (trixie) root,
# so that the suite is proven on today's Debian as well as on the release the
# machine runs:
#
#   sudo scripts/in-debian13.sh ./test.sh
#
# The root is made with debootstrap from Debian's archive (about 45 s and
# 100 MiB) and removed again afterwards, whatever happens; /proc, /sys, /dev,
# /dev/pts and /dev/shm are bound into it for the X servers, compositors and
# buses the tests start, and unmounted again. The tree is copied in without
# its build folders, uncommitted changes included. COMMAND runs as root in
# the copy, with the SORVANI_* variables and CI passed on; what it installs
# stays inside the root.
#
# SORVANI_DEBIAN13_ROOT=DIR keeps the root in DIR and uses it again next
# time (made when it does not exist yet), which saves the packages' download
# while working on a fault that only Debian 13 shows; the copy of the tree
# then keeps its build folder too, so that a build there goes on where the
# last one stopped. Several trees (work trees of one repository, say) can
# share a kept root: each is copied to /sorvani-NAME there, after its folder.
#
# Needs root and debootstrap (installed when missing). Exit status: COMMAND's;
# 2 when the root cannot be made.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot, mount)" >&2; exit 2; }
tree=$(cd "$(dirname "$0")/.." && pwd)
mirror=${SORVANI_DEBIAN_MIRROR:-http://deb.debian.org/debian}

keep=""
if [ -n "${SORVANI_DEBIAN13_ROOT:-}" ]; then
    root=$SORVANI_DEBIAN13_ROOT
    keep=1
else
    root=$(mktemp -d /var/tmp/sorvani-debian13.XXXXXX)
    # It becomes /, which every user must be able to enter, as on a real
    # system (mktemp makes it the caller's alone).
    chmod 755 "$root"
fi

# Every process of this run carries the mark in its environment, daemons
# included, so that what a failed test left running can be ended without
# touching another run in the same root.
mark=SORVANI_DEBIAN13_RUN=$$.$RANDOM
mounted=()
# Ends what this run left running inside the root, then unmounts in reverse
# order; the root is removed only when nothing is mounted below it any more,
# so that removing it can never reach the host's /dev.
finish() {
    local status=$? pid i
    trap - EXIT INT TERM
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx -F "$mark" && kill -KILL "$pid" 2>/dev/null || true
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" || true
    done
    if [ -z "$keep" ]; then
        if findmnt -rn -o TARGET | grep -q -F "$root/"; then
            echo "$0: something is still mounted below $root; left in place" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ ! -x "$root/usr/bin/apt-get" ]; then
    if ! command -v debootstrap >/dev/null; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
    fi
    echo "Making a Debian 13 root in $root"
    if ! debootstrap --variant=minbase trixie "$root" "$mirror" >"$root.debootstrap.log" 2>&1; then
        cat "$root.debootstrap.log" >&2
        rm -f "$root.debootstrap.log"
        exit 2
    fi
    rm -f "$root.debootstrap.log"
fi
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
deb ${mirror%/debian}/debian-security trixie-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service starts inside the root because a package was installed.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

bind() { # WHAT: the host's WHAT, at the same place in the root
    mkdir -p "$root$1"
    mount --bind "$1" "$root$1"
    mounted+=("$root$1")
}
bind /proc
bind /sys
bind /dev
bind /dev/pts
bind /dev/shm

# The copy: everything but the build folders, which only a kept root keeps.
# tar keeps the files' times, so a build goes on from what changed.
copy=/sorvani-$(basename "$tree")
mkdir -p "$root$copy"
find "$root$copy" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
[ -n "$keep" ] || rm -rf "$root$copy/build"
tar -C "$tree" --exclude='./build' --exclude='./build-*' --exclude='./fuzz/build' -cf - . | tar -C "$root$copy" -xf -

environment=("$mark" HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb)
while IFS='=' read -r name _; do
    case "$name" in SORVANI_DEBIAN13_ROOT | SORVANI_DEBIAN_MIRROR) ;; SORVANI_* | CI) environment+=("$name=${!name}") ;; esac
done < <(env)

status=0
chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd "$0" && exec "$@"' "$copy" "$@" || status=$?
exit "$status"
