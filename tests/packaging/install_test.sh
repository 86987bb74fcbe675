#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package that packaging_test.sh built (BUILD_DIR/deb)
# on this machine with apt-get, starts both programs from /usr/bin, and
# removes it again. This changes the live system, so it runs only when asked:
# SORVANI_TEST_INSTALL_PACKAGE=1 (set by .ci/run), as root, with DISPLAY
# (test.sh starts Xvfb), xdotool and xprop. It is skipped (exit 77) otherwise,
# and when Sorvani is installed already, which it would replace and remove.
set -euo pipefail
build=$1

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "${SORVANI_TEST_INSTALL_PACKAGE:-}" = 1 ] \
    || skip "installs the package system-wide; set SORVANI_TEST_INSTALL_PACKAGE=1 to allow it"
[ "$(id -u)" -eq 0 ] || skip "installing the Debian package needs root"
if dpkg-query -W -f='${Status}' sorvani 2>/dev/null | grep -q 'ok installed'; then
    skip "the package sorvani is installed already; remove it (apt-get remove sorvani) to run this test"
fi
for program in /usr/bin/sorvani /usr/bin/sorvani-convert; do
    [ ! -e "$program" ] || skip "$program exists already (not from the package); remove it to run this test"
done
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run through test.sh, which starts Xvfb"

debs=("$build"/deb/sorvani_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $build/deb; the test packaging builds it"
deb=${debs[0]}

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as the unprivileged _apt user
cp "$deb" "$work/"
deb=$work/$(basename "$deb")
package_installed=false
sorvani_pid=
cleanup() {
    if [ -n "$sorvani_pid" ]; then kill "$sorvani_pid" 2>/dev/null || true; fi
    if $package_installed; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 sorvani >/dev/null 2>&1 \
            || echo "could not remove the package sorvani; run: apt-get remove sorvani" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

package_installed=true
DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }

answer=$(/usr/bin/sorvani-convert 100 DEM EUR) || fail "/usr/bin/sorvani-convert failed"
[ "$answer" = "51.1292 EUR" ] || fail "/usr/bin/sorvani-convert 100 DEM EUR printed '$answer'"
[ "$(man -w sorvani-convert 2>/dev/null)" = /usr/share/man/man1/sorvani-convert.1.gz ] \
    || fail "man does not find the page sorvani-convert"

window_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/sorvani.desktop)
/usr/bin/sorvani 2>"$work/sorvani.log" &
sorvani_pid=$!
window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$sorvani_pid" --name '^Haldovik Sorvani 1\.2$' \
    | head -n 1) \
    || { cat "$work/sorvani.log" >&2; fail "the installed sorvani showed no window"; }
# WM_CLASS(STRING) = "instance", "class": docks match the class to StartupWMClass.
actual_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
[ "$actual_class" = "$window_class" ] \
    || fail "the window's class is '$actual_class', the desktop entry expects '$window_class'"
xdotool windowfocus --sync "$window"
xdotool key alt+s # "&Schließen"
for _ in $(seq 50); do kill -0 "$sorvani_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$sorvani_pid" 2>/dev/null && fail "sorvani did not end when its window was closed"
status=0
wait "$sorvani_pid" || status=$?
sorvani_pid=
[ "$status" -eq 0 ] || fail "sorvani ended with status $status"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 sorvani >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get remove failed"; }
package_installed=false
for file in /usr/bin/sorvani /usr/bin/sorvani-convert /usr/share/applications/sorvani.desktop \
    /usr/share/doc/sorvani/copyright; do
    [ ! -e "$file" ] || fail "$file is still there after apt-get remove"
done
echo "packaging_install: $(basename "$deb") installs, runs and removes cleanly"
