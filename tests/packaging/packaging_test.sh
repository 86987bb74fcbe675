#!/usr/bin/env bash
# Installs Sorvani as a user would get it and checks that it is complete and
# findable: the files of `cmake --install`, the desktop entry, the AppStream
# metainfo, the icons and man pages, then the Debian package that CPack builds,
# installed with apt-get and started from /usr/bin, and removed again.
# Needs root (exit 77, "skipped", otherwise), DISPLAY, xdotool and xprop.
set -euo pipefail
build=$1

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the Debian package needs root"
    exit 77
fi
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set; run through test.sh, which starts Xvfb" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as the unprivileged _apt user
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

# --- cmake --install into a scratch root --------------------------------------
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

metainfo=usr/share/metainfo/example.sorvani.Sorvani.metainfo.xml
expected_files="./usr/bin/sorvani
./usr/bin/sorvani-convert
./usr/libexec/sorvani-search-clipboard
./usr/libexec/sorvani-search-provider
./usr/share/applications/sorvani.desktop
./usr/share/dbus-1/services/example.sorvani.Sorvani.SearchProvider.service
./usr/share/gnome-shell/search-providers/example.sorvani.Sorvani.SearchProvider.search-provider.ini
./usr/share/icons/hicolor/128x128/apps/sorvani.png
./usr/share/icons/hicolor/16x16/apps/sorvani.png
./usr/share/icons/hicolor/256x256/apps/sorvani.png
./usr/share/icons/hicolor/32x32/apps/sorvani.png
./usr/share/icons/hicolor/48x48/apps/sorvani.png
./usr/share/icons/hicolor/64x64/apps/sorvani.png
./usr/share/icons/hicolor/scalable/apps/sorvani.svg
./usr/share/krunner/dbusplugins/sorvani.desktop
./usr/share/man/man1/sorvani-convert.1.gz
./usr/share/man/man1/sorvani.1.gz
./$metainfo
./usr/share/sorvani/flags/ats.png
./usr/share/sorvani/flags/bef.png
./usr/share/sorvani/flags/dem.png
./usr/share/sorvani/flags/esp.png
./usr/share/sorvani/flags/eur.png
./usr/share/sorvani/flags/fmk.png
./usr/share/sorvani/flags/frf.png
./usr/share/sorvani/flags/grd.png
./usr/share/sorvani/flags/iep.png
./usr/share/sorvani/flags/itl.png
./usr/share/sorvani/flags/luf.png
./usr/share/sorvani/flags/nlg.png
./usr/share/sorvani/flags/pte.png"
installed_files=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
[ "$installed_files" = "$expected_files" ] \
    || fail "cmake --install wrote other files than expected:$(diff <(echo "$expected_files") <(echo "$installed_files") || true)"

# A theme ignores an icon whose pixels do not match its folder.
png_size() { # prints "WIDTHxHEIGHT" from the PNG header, or nothing
    local header
    header=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || return 0
    echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}
for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/sorvani.png
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is not a ${size}x${size} PNG"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/sorvani.svg" || fail "the scalable icon is not SVG"

desktop=$root/usr/share/applications/sorvani.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
! grep -E ': (error|warning):' <<<"$validation" || fail "desktop-file-validate warns"
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(desktop_key Exec)" = sorvani ] || fail "the desktop entry starts '$(desktop_key Exec)'"
[ "$(desktop_key Icon)" = sorvani ] || fail "the desktop entry shows the icon '$(desktop_key Icon)'"
[ "$(desktop_key 'Comment\[de\]')" = "Ein Programm zum Umrechnen der EU-Währungen." ] \
    || fail "the German comment is '$(desktop_key 'Comment\[de\]')'"
window_class=$(desktop_key StartupWMClass)
[ -n "$window_class" ] || fail "the desktop entry has no StartupWMClass"

validation=$(appstreamcli validate --no-net "$root/$metainfo" 2>&1) || fail "appstreamcli validate: $validation"
# validate-tree also checks that the desktop entry the metainfo launches is installed.
validation=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $validation"
for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$root/$metainfo"); do
    [ -x "$root/usr/bin/$binary" ] || fail "the metainfo provides $binary, which is not installed"
done
grep -q '<release version="1.1.0.0" date="2001-12-' "$root/$metainfo" || fail "the metainfo lacks release 1.1.0.0"

# The manual pages format without groff warnings and explain every option of --help.
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/sorvani-convert.1.gz" 2>/dev/null)
options=$("$root/usr/bin/sorvani-convert" --help | sed -n 's/^  \(-[-a-z]*\) .*/\1/p')
[ -n "$options" ] || fail "found no options in sorvani-convert --help"
for option in $options; do
    grep -qE -- "^ *$option( |,|$)" <<<"$manual" || fail "the manual page does not describe $option"
done

# --- the Debian package ----------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/package/sorvani_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single sorvani_*.deb: ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = sorvani ] || fail "the package is called $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.1.0.0 ] || fail "the package version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
package_names() { tr ',|' '\n\n' <<<"$1" | sed 's/^ *//; s/[ (].*//'; } # one name a line, no versions
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    package_names "$depends" | grep -qxF "$needed" || fail "Depends lacks $needed: $depends"
done
! package_names "$depends" | grep -- '-dev$' || fail "Depends names a development package: $depends"
for wanted in fonts-wine qt6-translations-l10n; do
    package_names "$recommends" | grep -qxF "$wanted" || fail "Recommends lacks $wanted: $recommends"
done
packaged_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$packaged_files" = "$expected_files" ] \
    || fail "the package holds other files than cmake --install:$(diff <(echo "$expected_files") <(echo "$packaged_files") || true)"

# Installing would overwrite a copy from elsewhere and removing would delete it.
if dpkg-query -W -f='${Status}' sorvani 2>/dev/null | grep -q 'ok installed'; then
    fail "the package sorvani is already installed; remove it before running this test"
fi
for program in /usr/bin/sorvani /usr/bin/sorvani-convert; do
    [ ! -e "$program" ] || fail "$program exists already; remove it before running this test"
done

package_installed=true
DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }

answer=$(/usr/bin/sorvani-convert 100 DEM EUR) || fail "/usr/bin/sorvani-convert failed"
[ "$answer" = "51.1292 EUR" ] || fail "/usr/bin/sorvani-convert 100 DEM EUR printed '$answer'"
[ "$(man -w sorvani-convert 2>/dev/null)" = /usr/share/man/man1/sorvani-convert.1.gz ] \
    || fail "man does not find the page sorvani-convert"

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
for program in /usr/bin/sorvani /usr/bin/sorvani-convert /usr/share/applications/sorvani.desktop; do
    [ ! -e "$program" ] || fail "$program is still there after apt-get remove"
done
echo "packaging: package $(basename "$deb") installs, runs and removes cleanly"
