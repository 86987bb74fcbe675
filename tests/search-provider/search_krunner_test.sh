#!/bin/bash
# SPDX-License-Identifier: MIT
# The search in KRunner's own runner framework (KDE Frameworks 5 as Plasma
# 5.27's krunner uses it, 6 as Plasma 6's does) and the clipboard under KWin
# (5.27, 6.3) on Wayland:
#
# - Sorvani installed as a user installs it, `--prefix ~/.local` with the
#   prefix's bin/ not on PATH; a probe program built against the framework
#   (tests/search-provider/krunner) loads the installed runner plugin, runs a
#   table of queries and prints titles, subtexts and icons in the order the
#   krunner window lists them;
# - the answers in the C locale and in German, as the bus starts the service
#   in the language a session hands it;
# - the same installation in a prefix named in XDG_DATA_DIRS;
# - running a match (Enter in krunner) puts it on the Wayland clipboard,
#   read back with wl-paste, with and without DISPLAY in the environment the
#   bus starts the service with; 100 runs 50 ms apart and runs back to back
#   leave the last one there, through a single helper, which ends once
#   another program owns the clipboard.
#
#   search_krunner_test.sh BUILD_DIR
# Runs only with SORVANI_TEST_DESKTOPS=1 (exit 77 otherwise).
set -u

if [ "${SORVANI_TEST_DESKTOPS:-0}" != 1 ]; then
    echo "SKIP: KRunner and KWin search test (set SORVANI_TEST_DESKTOPS=1 to run it)"
    exit 77
fi
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/search-provider/checks.sh
source "$here/checks.sh"
source_dir=$(cd "$here/../.." && pwd)
for tool in cmake dbus-daemon dbus-run-session dbus-update-activation-environment gdbus wl-paste wl-copy \
    Xwayland pgrep /usr/bin/kwin_wayland; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages-desktops.txt)"; exit 1; }
done
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null || { echo "FAIL: python3-gi is missing"; exit 1; }

work=$(mktemp -d)
session_up=
finish() {
    local pid
    for pid in $(helpers); do kill "$pid" 2>/dev/null; done
    [ -z "$session_up" ] || kwin_session_stop
    rm -rf "$work"
}
trap finish EXIT


# The probe, built apart from Sorvani (against the framework's Qt); kept in
# the build folder so a second run builds nothing.
probe_build=$build/tests/search-provider/krunner-probe
cmake -S "$here/krunner" -B "$probe_build" >"$work/probe-build.log" 2>&1 \
    && cmake --build "$probe_build" --parallel 2 >>"$work/probe-build.log" 2>&1 \
    || { cat "$work/probe-build.log"; echo "FAIL: the KRunner probe does not build"; exit 1; }
probe=$probe_build/krunner_probe

# A user installation: ~/.local of a scratch home.
export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
prefix=$HOME/.local
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
export XDG_DATA_DIRS=/usr/local/share:/usr/share

# shellcheck source=tests/lib/sessions.sh
source "$source_dir/tests/lib/sessions.sh"
# The data-control global is for every client; KWin's checks stay on.
KWIN_SESSION_PERMISSION_CHECKS=1 kwin_session_start || exit 1
session_up=1

# QUERY<TAB>TITLE<TAB>SUBTEXT<TAB>ICON, as the krunner window lists them.
expected=$(cat <<'EOF'
100 DEM	51.1292 EUR	100 DEM → EUR	FLAGS/eur.png
100 dem in itl	98999.9131 ITL	100 DEM → ITL	FLAGS/itl.png
100,5 DEM nach EUR	51,3848 EUR	100,5 DEM → EUR	FLAGS/eur.png
100 FIM	16.8188 EUR	100 FMK → EUR	FLAGS/eur.png
-0 DEM	-0 EUR	-0 DEM → EUR	FLAGS/eur.png
1 EUR	13.7603 ATS	1 EUR → ATS	FLAGS/ats.png
1 EUR	40.3399 BEF	1 EUR → BEF	FLAGS/bef.png
1 EUR	1.9558 DEM	1 EUR → DEM	FLAGS/dem.png
1 EUR	166.386 ESP	1 EUR → ESP	FLAGS/esp.png
1 EUR	5.9457 FMK	1 EUR → FMK	FLAGS/fmk.png
1 EUR	6.5596 FRF	1 EUR → FRF	FLAGS/frf.png
1 EUR	340.75 GRD	1 EUR → GRD	FLAGS/grd.png
1 EUR	0.7876 IEP	1 EUR → IEP	FLAGS/iep.png
1 EUR	1936.27 ITL	1 EUR → ITL	FLAGS/itl.png
1 EUR	40.3399 LUF	1 EUR → LUF	FLAGS/luf.png
1 EUR	2.2037 NLG	1 EUR → NLG	FLAGS/nlg.png
1 EUR	200.482 PTE	1 EUR → PTE	FLAGS/pte.png
2E36 EUR	 2.8E+0037 ATS	2E36 EUR → ATS	FLAGS/ats.png
2E36 EUR	 8.1E+0037 BEF	2E36 EUR → BEF	FLAGS/bef.png
2E36 EUR	 3.9E+0036 DEM	2E36 EUR → DEM	FLAGS/dem.png
2E36 EUR	 3.3E+0038 ESP	2E36 EUR → ESP	FLAGS/esp.png
2E36 EUR	 1.2E+0037 FMK	2E36 EUR → FMK	FLAGS/fmk.png
2E36 EUR	 1.3E+0037 FRF	2E36 EUR → FRF	FLAGS/frf.png
2E36 EUR	 6.8E+0038 GRD	2E36 EUR → GRD	FLAGS/grd.png
2E36 EUR	 1.6E+0036 IEP	2E36 EUR → IEP	FLAGS/iep.png
2E36 EUR	 3.9E+0039 ITL	2E36 EUR → ITL	FLAGS/itl.png
2E36 EUR	 8.1E+0037 LUF	2E36 EUR → LUF	FLAGS/luf.png
2E36 EUR	 4.4E+0036 NLG	2E36 EUR → NLG	FLAGS/nlg.png
2E36 EUR	 4.0E+0038 PTE	2E36 EUR → PTE	FLAGS/pte.png
1E400 DEM	(none)
100 DEM nach	(none)
hello world	(none)
1.000 DEM	(none)
EOF
)
answers() { # LANG TABLE
    local query last= queries=()
    while IFS=$'\t' read -r query _; do
        [ "$query" = "$last" ] || queries+=("$query")
        last=$query
    done <<<"$2"
    service_language "$1"
    expect "the installed runner's answers, in krunner's order ($1)" "${2//FLAGS/$prefix/share/sorvani/flags}" \
        "$("$probe" "${queries[@]}" 2>&1)"
}
# Without a language, a point or comma between groups of three says nothing;
# on a German desktop 1.000 is a thousand, and the names Germans write for
# the currencies are understood.
answers C.UTF-8 "$expected"
answers de_DE.UTF-8 "$(cat <<'EOF'
1.000 DEM	511.2919 EUR	1000 DEM → EUR	FLAGS/eur.png
100 DM	51.1292 EUR	100 DEM → EUR	FLAGS/eur.png
100 Mark nach €	51.1292 EUR	100 DEM → EUR	FLAGS/eur.png
5 Schilling	0.3634 EUR	5 ATS → EUR	FLAGS/eur.png
100 € in DM	195.583 DEM	100 EUR → DEM	FLAGS/dem.png
EOF
)"

clipboard() {
    timeout 5 wl-paste --no-newline 2>/dev/null
}

# Enter on the second answer to "1 EUR", the service started with DISPLAY
# (Xwayland) and WAYLAND_DISPLAY, as in a Plasma session.
"$probe" --run 2 "1 EUR" >/dev/null 2>"$work/probe.log"
expect "krunner runs a match: on the Wayland clipboard" "40.3399 BEF" "$(wait_for_clipboard "40.3399 BEF")"
expect "one clipboard helper" 1 "$(helpers | wc -l)"

# The same with WAYLAND_DISPLAY alone: the service ends, the bus starts it
# anew without DISPLAY.
service_language C.UTF-8
dbus-update-activation-environment DISPLAY=
"$probe" --run 3 "1 EUR" >/dev/null 2>>"$work/probe.log"
expect "without DISPLAY: on the Wayland clipboard" "1.9558 DEM" "$(wait_for_clipboard "1.9558 DEM")"
expect "without DISPLAY: still one helper" 1 "$(helpers | wc -l)"

ids=()
for i in $(seq 1 99); do ids+=("$i ATS EUR"); done
runs 0.05 "${ids[@]}" "100 DEM EUR"
expect "100 runs 50 ms apart: the last wins" "51.1292 EUR" "$(wait_for_clipboard "51.1292 EUR")"
sleep 1
expect "100 runs 50 ms apart: still the last a second later" "51.1292 EUR" "$(clipboard)"
expect "100 runs 50 ms apart: one helper" 1 "$(helpers | wc -l)"
for trial in 1 2 3 4 5 6; do
    second=$(sed -n "${trial}p" <<<"0.005 EUR
0.01 EUR
0.015 EUR
0.02 EUR
0.0249 EUR
0.0299 EUR")
    runs 0 "$trial ATS EUR" "$trial PTE EUR"
    wait_for_clipboard "$second" >/dev/null
    sleep 0.3
    expect "two runs back to back, trial $trial: the second wins" "$second" "$(clipboard)"
done

# Another program takes the clipboard over: the helper ends.
wl-copy --foreground "somebody else" 2>/dev/null &
other=$!
for _ in $(seq 1 50); do [ -z "$(helpers)" ] && break; sleep 0.1; done
expect "the helper ends once another program owns the clipboard" "" "$(helpers)"
expect "the other program's text is pasted" "somebody else" "$(clipboard)"
kill "$other" 2>/dev/null
wait "$other" 2>/dev/null

# A prefix of its own, named in XDG_DATA_DIRS (and not on PATH): the
# framework and a session bus started with those data folders find it there.
other_prefix=$work/opt/sorvani
cmake --install "$build" --prefix "$other_prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
rm -rf "$prefix"
export XDG_DATA_DIRS=$other_prefix/share:$XDG_DATA_DIRS
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$work/bus.address" 4>"$work/bus.pid" >/dev/null 2>&1 || { echo "FAIL: dbus-daemon"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
expect "installed in a prefix in XDG_DATA_DIRS" "100 DEM	51.1292 EUR	100 DEM → EUR	$other_prefix/share/sorvani/flags/eur.png" \
    "$("$probe" "100 DEM" 2>&1)"
kill "$(service_pid)" "$(cat "$work/bus.pid")" 2>/dev/null

if [ $failures -ne 0 ]; then
    echo "$failures checks failed; the probe said:"
    cat "$work/probe.log"
    exit 1
fi
echo "all checks passed"
