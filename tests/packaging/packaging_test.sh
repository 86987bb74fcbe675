#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks Sorvani as a distribution would ship it, without touching this
# machine: the files of `cmake --install` in a scratch root (desktop entry,
# AppStream metainfo, icons, man pages, licence and changelog), then the
# Debian package that packaging/make-deb.sh builds into BUILD_DIR/deb, its
# fields, its files, its hardening and lintian's verdict. install_test.sh
# installs that package.
# Usage: packaging_test.sh BUILD_DIR [CMAKE_OPTION...]   (options for make-deb.sh)
set -euo pipefail
build=$1
shift
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
./usr/share/doc/sorvani/changelog.gz
./usr/share/doc/sorvani/copyright
./usr/share/gnome-shell/search-providers/example.sorvani.Sorvani.SearchProvider.search-provider.ini
./usr/share/icons/hicolor/128x128/apps/sorvani.png
./usr/share/icons/hicolor/16x16/apps/sorvani.png
./usr/share/icons/hicolor/256x256/apps/sorvani.png
./usr/share/icons/hicolor/32x32/apps/sorvani.png
./usr/share/icons/hicolor/48x48/apps/sorvani.png
./usr/share/icons/hicolor/64x64/apps/sorvani.png
./usr/share/icons/hicolor/scalable/apps/sorvani.svg
./usr/share/krunner/dbusplugins/sorvani.desktop
./usr/share/lintian/overrides/sorvani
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
# The program by its absolute path, so that no PATH is needed to find it.
[ "$(desktop_key Exec)" = /usr/bin/sorvani ] || fail "the desktop entry starts '$(desktop_key Exec)'"
[ "$(desktop_key TryExec)" = /usr/bin/sorvani ] || fail "the desktop entry tries '$(desktop_key TryExec)'"
[ "$(desktop_key Icon)" = sorvani ] || fail "the desktop entry shows the icon '$(desktop_key Icon)'"
[ "$(desktop_key 'Comment\[de\]')" = "Ein Programm zum Umrechnen der EU-Währungen." ] \
    || fail "the German comment is '$(desktop_key 'Comment\[de\]')'"
window_class=$(desktop_key StartupWMClass)
[ -n "$window_class" ] || fail "the desktop entry has no StartupWMClass"

# validate-tree also checks that the desktop entry the metainfo launches is
# installed. A build without a home page leaves the field out; AppStream 1.0
# (Debian 13) warns of that, 0.16 does not, and nothing else may be reported.
appstream_verdict() { # validate|validate-tree PATH
    local output
    output=$(appstreamcli "$1" --no-net "$2" 2>&1) && return 0
    grep -q '<url type="homepage">' "$root/$metainfo" \
        || [ -n "$(grep -E '^[EW]:' <<<"$output" | grep -v ': url-homepage-missing$')" ] \
        || return 0
    fail "appstreamcli $1: $output"
}
appstream_verdict validate "$root/$metainfo"
appstream_verdict validate-tree "$root"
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
# man runs tbl only for a page whose first line asks for it; without it the
# table of currencies comes out as one run-on line after its format line.
grep -qE '^ +DEM +1\.95583 +German mark$' <<<"$manual" \
    || fail "sorvani-convert.1 does not render its table of currencies"
options=$("$root/usr/bin/sorvani-convert" --help | sed -n 's/^  \(-[-a-z]*\) .*/\1/p')
[ -n "$options" ] || fail "found no options in sorvani-convert --help"
for option in $options; do
    grep -qE -- "^ *$option( |,|$)" <<<"$manual" || fail "the manual page does not describe $option"
done

# The changelog's latest entry is this release, on the metainfo's date.
changelog_top=$(gzip -dc "$root/usr/share/doc/sorvani/changelog.gz" | head -n 1)
[[ "$changelog_top" =~ ^sorvani\ \(1\.1\.0\.0\)\ unstable\;\ urgency= ]] \
    || fail "the changelog does not start with release 1.1.0.0: $changelog_top"
changelog_date=$(gzip -dc "$root/usr/share/doc/sorvani/changelog.gz" | sed -n 's/^ -- .*>  //p' | head -n 1)
release_date=$(date -u -d "$changelog_date" +%F) || fail "the changelog's date '$changelog_date' does not parse"
grep -q "<release version=\"1.1.0.0\" date=\"$release_date\"" "$root/$metainfo" \
    || fail "the metainfo's release 1.1.0.0 is not dated $release_date like the changelog"
grep -q '<project_license>MIT</project_license>' "$root/$metainfo" || fail "the metainfo does not name the MIT licence"
mit_paragraph() { awk 'BEGIN { RS = "" } /^License: MIT\n/' "$1" | sed '1d; s/^ //; s/^\.$//'; }
cmp -s <(mit_paragraph "$root/usr/share/doc/sorvani/copyright") \
    <(sed '1,/^Copyright/d' "$source_dir/LICENSE" | sed '1d') \
    || fail "the MIT text in the Debian copyright file differs from LICENSE"

# No placeholder address (of the reserved .example domain) is shipped: where
# there is no real address, the field is left out.
placeholder='[[:alnum:]]\.example([^[:alnum:].]|$)'
for file in "$root"/usr/share/applications/* "$root"/usr/share/metainfo/* "$root"/usr/share/doc/sorvani/* \
    "$root"/usr/share/man/man1/*; do
    ! zcat -f "$file" | grep -qE "$placeholder" || fail "${file#"$root"/} holds a placeholder address"
done

# --- the Debian package ----------------------------------------------------
# Its maintainer is whoever builds it, named as Debian's tools name them; this
# test builds it under a name of its own (the .test domain is for tests).
maintainer="Sorvani Package Test <package-test@sorvani.test>"
DEBFULLNAME="Sorvani Package Test" DEBEMAIL=package-test@sorvani.test \
    "$source_dir/packaging/make-deb.sh" "$build/deb" "$@" >"$work/deb-path" 2>"$work/make-deb.log" \
    || { cat "$work/make-deb.log" >&2; fail "packaging/make-deb.sh failed"; }
deb=$(cat "$work/deb-path")
[ -f "$deb" ] && [[ "$deb" == */sorvani_*.deb ]] || fail "make-deb.sh made no sorvani_*.deb: $deb"
[ "$(dpkg-deb -f "$deb" Package)" = sorvani ] || fail "the package is called $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.1.0.0 ] || fail "the package version is $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "the package's maintainer is $(dpkg-deb -f "$deb" Maintainer)"
dpkg-deb -x "$deb" "$work/changelog-check"
gzip -dc "$work/changelog-check/usr/share/doc/sorvani/changelog.gz" | grep -qxF " -- $maintainer  Sat, 01 Dec 2001 12:00:00 +0000" \
    || fail "the package's changelog is not signed by its maintainer"
! dpkg-deb -f "$deb" | grep -qE "$placeholder" || fail "the package's fields hold a placeholder address"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
package_names() { tr ',|' '\n\n' <<<"$1" | sed 's/^ *//; s/[ (].*//'; } # one name a line, no versions
# Debian 13 renamed some libraries for the 64-bit time_t (libqt6core6t64).
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    package_names "$depends" | grep -qxE "${needed//+/\\+}(t64)?" || fail "Depends lacks $needed: $depends"
done
! package_names "$depends" | grep -- '-dev$' || fail "Depends names a development package: $depends"
for wanted in fonts-wine qt6-translations-l10n qt6-wayland; do
    package_names "$recommends" | grep -qxF "$wanted" || fail "Recommends lacks $wanted: $recommends"
done
packaged_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$packaged_files" = "$expected_files" ] \
    || fail "the package holds other files than cmake --install:$(diff <(echo "$expected_files") <(echo "$packaged_files") || true)"

# Debian's hardening, seen in the programs themselves: position-independent,
# relocations read-only after start-up and bound at once, stack protector,
# and in the window (which copies strings) glibc's checked functions.
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
for file in "$unpacked"/usr/bin/* "$unpacked"/usr/libexec/*; do
    program=${file#"$unpacked"/}
    header=$(readelf -h "$file")
    segments=$(readelf -lW "$file")
    dynamic=$(readelf -dW "$file")
    symbols=$(readelf -sW --dyn-syms "$file")
    sections=$(readelf -SW "$file")
    grep -qE 'Type: +DYN' <<<"$header" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no read-only relocations"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program is not linked with -z now"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
    ! grep -qE ' \.(comment|debug_info) ' <<<"$sections" || fail "$program still has its .comment or debug sections"
done
grep -q '__[a-z_]*_chk' <<<"$(readelf -sW --dyn-syms "$unpacked/usr/bin/sorvani")" \
    || fail "sorvani calls no checked glibc functions"

# Every tag lintian still gives is overridden in packaging/lintian-overrides
# (or lintian-overrides.CODENAME, for what one Debian release alone reports)
# with its reason; an error, a warning or an unexplained note fails.
lintian_status=0
lintian_output=$(lintian --info --fail-on error,warning,info "$deb" 2>&1) || lintian_status=$?
lintian_output=$(grep -v '^running with root privileges' <<<"$lintian_output" || true)
[ "$lintian_status" -eq 0 ] && [ -z "$lintian_output" ] \
    || fail "lintian (status $lintian_status):"$'\n'"$lintian_output"
echo "packaging: $(basename "$deb") is complete, hardened and lintian-clean"
