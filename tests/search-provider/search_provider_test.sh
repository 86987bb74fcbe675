#!/bin/bash
# SPDX-License-Identifier: MIT
# The search service as the desktops meet it: installed into a scratch prefix,
# started by a private session bus through its installed activation file, and
# called with gdbus and dbus-send.
#
#   search_provider_test.sh BUILD_DIR queries|desktop|idle
#
# queries: the answers of both interfaces, 1,000 calls with flat memory,
#          malformed calls, and activations without a display.
# desktop: under a private Xvfb, activation puts the text on the clipboard,
#          through one helper that the last run wins, and "launch search"
#          starts the window with no arguments.
# idle:    the service ends when idle and the bus starts it again.
# Exit 77 (skipped) when dbus-run-session, gdbus or dbus-send are missing, or
# for desktop Xvfb, xclip and python3-gi.
set -u

bus_name=example.sorvani.Sorvani.SearchProvider
object_path=/example/sorvani/Sorvani/SearchProvider

if [ "${1:-}" != --inside ]; then
    build=${1:?usage: $0 BUILD_DIR queries|desktop|idle}
    mode=${2:?usage: $0 BUILD_DIR queries|desktop|idle}
    for tool in dbus-run-session dbus-daemon gdbus dbus-send; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    if [ "$mode" = desktop ]; then
        for tool in Xvfb xclip; do
            command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
        done
        /usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null \
            || { echo "SKIP: python3-gi is not installed"; exit 77; }
    fi

    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT

    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" --component search_provider >/dev/null || exit 1
    services=$prefix/share/dbus-1/services
    if [ "$mode" = idle ]; then
        sed -i 's|^Exec=.*|& --idle-seconds 1|' "$services/$bus_name.service"
    fi
    # The service reads amounts as the desktop's language writes them: here
    # German, where 1.000 is a thousand.
    if [ "$mode" = queries ]; then
        sed -i 's|^Exec=|Exec=/usr/bin/env LC_ALL=de_DE.UTF-8 |' "$services/$bus_name.service"
    fi
    # The window the service opens: here a stand-in that writes down how it was started.
    mkdir -p "$prefix/bin"
    cat >"$prefix/bin/sorvani" <<'EOF'
#!/bin/sh
{ echo "arguments: $#"; for argument in "$@"; do echo "argument: $argument"; done; echo "display: $DISPLAY"; } >"$(dirname "$0")/../launched"
EOF
    chmod +x "$prefix/bin/sorvani"

    cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

    # The bus's activation environment is this one: no display, or for the
    # desktop checks a private X server.
    unset DISPLAY WAYLAND_DISPLAY
    display=()
    if [ "$mode" = desktop ]; then
        display=("$(dirname "$0")/../../scripts/with-xvfb.sh" --)
    fi
    # The bus keeps its own messages to itself; a failing test shows them.
    "${display[@]}" dbus-run-session --config-file="$work/session.conf" -- "$0" --inside "$mode" "$prefix" "$work/bus.log" 2>"$work/bus.log"
    status=$?
    [ $status -eq 0 ] || { echo "--- bus and service messages:"; cat "$work/bus.log"; }
    exit $status
fi

# ---- inside the private session bus ----
mode=$2
prefix=$3
bus_log=$4
flags=$prefix/share/sorvani/flags
# shellcheck source=tests/search-provider/checks.sh
source "$(dirname "$0")/checks.sh"
call() {
    local method=$1
    shift
    # "--" lets an argument such as "-5 EUR DEM" begin with a '-'.
    gdbus call --session --dest "$bus_name" --object-path "$object_path" --method "$method" -- "$@" 2>&1
}


expect_error() { # NAME ERROR-NAME ACTUAL
    case "$3" in
        *"$2"*) ;;
        *) printf 'FAIL %s\n  expected the error %s\n  found:    %s\n' "$1" "$2" "$3"; failures=$((failures + 1)) ;;
    esac
}

still_answers() { # NAME
    expect "$1: still answers" "(['100 DEM EUR'],)" "$(call org.gnome.Shell.SearchProvider2.GetInitialResultSet "['100', 'DEM']")"
}

resident_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

gnome=org.gnome.Shell.SearchProvider2
krunner=org.kde.krunner1
no_ids="(@as [],)"
no_matches="(@a(sssida{sv}) [],)"

queries() {
    # The first call starts the service through its activation file.
    local row terms expected
    while IFS='|' read -r terms expected; do
        expect "GetInitialResultSet $terms" "$expected" "$(call $gnome.GetInitialResultSet "$terms")"
    done <<'EOF'
['100', 'DEM']|(['100 DEM EUR'],)
['100', 'dem', 'eur']|(['100 DEM EUR'],)
['100', 'DEM', 'in', 'EUR']|(['100 DEM EUR'],)
['100', 'DEM', 'to', 'ITL']|(['100 DEM ITL'],)
['100', 'DEM', 'nach', 'ITL']|(['100 DEM ITL'],)
['100', 'Fim']|(['100 FMK EUR'],)
['12,5', 'EUR', 'DEM']|(['12,5 EUR DEM'],)
['1.000', 'ATS']|(['1000 ATS EUR'],)
['100', 'DM']|(['100 DEM EUR'],)
['5', 'Schilling']|(['5 ATS EUR'],)
['100', '€', 'in', 'Mark']|(['100 EUR DEM'],)
['1', 'EUR']|(['1 EUR ATS', '1 EUR BEF', '1 EUR DEM', '1 EUR ESP', '1 EUR FMK', '1 EUR FRF', '1 EUR GRD', '1 EUR IEP', '1 EUR ITL', '1 EUR LUF', '1 EUR NLG', '1 EUR PTE'],)
['1.000,50', 'ATS']|(['1000,50 ATS EUR'],)
['8.99', 'DEM']|(@as [],)
['hello', 'world']|(@as [],)
['100']|(@as [],)
['1E400', 'DEM']|(@as [],)
['1E305', 'EUR', 'ITL']|(@as [],)
@as []|(@as [],)
['']|(@as [],)
EOF
    expect "GetSubsearchResultSet to another target" "(['100 DEM ITL'],)" \
        "$(call $gnome.GetSubsearchResultSet "['100 DEM EUR']" "['100', 'DEM', 'in', 'ITL']")"
    expect "GetSubsearchResultSet to nonsense" "$no_ids" \
        "$(call $gnome.GetSubsearchResultSet "['100 DEM EUR']" "['100', 'DEM', 'in']")"

    expect "GetResultMetas" \
        "([{'clipboardText': <'51.1292 EUR'>, 'description': <'100 DEM → EUR'>, 'icon': <'$flags/eur.png'>, 'id': <'100 DEM EUR'>, 'name': <'51.1292 EUR'>}, {'clipboardText': <'24,4479 DEM'>, 'description': <'12,5 EUR → DEM'>, 'icon': <'$flags/dem.png'>, 'id': <'12,5 EUR DEM'>, 'name': <'24,4479 DEM'>}, {'clipboardText': <' 2.0E+0036 EUR'>, 'description': <'2E36 EUR → EUR'>, 'icon': <'$flags/eur.png'>, 'id': <'2E36 EUR EUR'>, 'name': <' 2.0E+0036 EUR'>}],)" \
        "$(call $gnome.GetResultMetas "['100 DEM EUR', '12,5 EUR DEM', '2E36 EUR EUR']")"
    expect "GetResultMetas of no id of ours" "(@aa{sv} [],)" \
        "$(call $gnome.GetResultMetas "['hello', '100 DEM', '1E400 DEM EUR', '']")"

    local query
    while IFS='|' read -r query expected; do
        expect "Match '$query'" "${expected//FLAGS/$flags}" "$(call $krunner.Match "$query")"
    done <<'EOF'
100 DEM|([('100 DEM EUR', '51.1292 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → EUR'>})],)
100 dem eur|([('100 DEM EUR', '51.1292 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → EUR'>})],)
100 DEM in EUR|([('100 DEM EUR', '51.1292 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → EUR'>})],)
100 DEM to ITL|([('100 DEM ITL', '98999.9131 ITL', 'FLAGS/itl.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → ITL'>})],)
100 DEM nach ITL|([('100 DEM ITL', '98999.9131 ITL', 'FLAGS/itl.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → ITL'>})],)
0,5 fim|([('0,5 FMK EUR', '0,0841 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'0,5 FMK → EUR'>})],)
-5 EUR DEM|([('-5 EUR DEM', '-9.7791 DEM', 'FLAGS/dem.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'-5 EUR → DEM'>})],)
1.000 ATS|([('1000 ATS EUR', '72.6728 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'1000 ATS → EUR'>})],)
1.000,50 ATS|([('1000,50 ATS EUR', '72,7092 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'1000,50 ATS → EUR'>})],)
100 DM|([('100 DEM EUR', '51.1292 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → EUR'>})],)
100 Mark nach €|([('100 DEM EUR', '51.1292 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'100 DEM → EUR'>})],)
5 Schilling|([('5 ATS EUR', '0.3634 EUR', 'FLAGS/eur.png', 100, 1.0, {'actions': <@as []>, 'subtext': <'5 ATS → EUR'>})],)
8.99 DEM|(@a(sssida{sv}) [],)
hello world|(@a(sssida{sv}) [],)
1E400 DEM|(@a(sssida{sv}) [],)
|(@a(sssida{sv}) [],)
EOF
    # The twelve in the table's order, each a step less relevant: KRunner
    # orders equal relevances by their text.
    expect "Match '1 eur': the twelve by falling relevance" \
        "ATS 1.00|BEF 0.99|DEM 0.98|ESP 0.97|FMK 0.96|FRF 0.95|GRD 0.94|IEP 0.93|ITL 0.92|LUF 0.91|NLG 0.90|PTE 0.89" \
        "$(call $krunner.Match "1 eur" | grep -o "'1 EUR [A-Z]*', '[^']*', '[^']*', 100, [0-9.]*" \
            | sed "s/^'1 EUR \([A-Z]*\)'.*, 100, \(.*\)$/\1 \2/" | LC_ALL=C awk '{ printf "%s %.2f\n", $1, $2 }' \
            | paste -sd'|')"
    expect "Actions" "(@a(sss) [],)" "$(call $krunner.Actions)"

    # 1,000 queries in a row, each a different amount, through both
    # interfaces: the service keeps nothing, so its memory stays flat.
    local pid before after i
    pid=$(service_pid)
    for i in $(seq 1 100); do
        call $krunner.Match "$i,5 DEM" >/dev/null
    done
    before=$(resident_kib "$pid")
    for i in $(seq 1 1000); do
        case $((i % 3)) in
            0) call $krunner.Match "$i,25 DEM nach ITL" ;;
            1) call $gnome.GetInitialResultSet "['$i', 'EUR']" ;;
            2) call $gnome.GetResultMetas "['$i.5 PTE EUR', '$i ATS IEP']" ;;
        esac >/dev/null
    done
    after=$(resident_kib "$pid")
    echo "resident memory of the service: $before KiB before, $after KiB after 1,000 queries"
    expect "the same service after 1,000 queries" "$pid" "$(service_pid)"
    # AddressSanitizer holds freed memory back in its quarantine, so resident
    # memory grows there whatever the service does: the sanitizer run checks
    # for leaks instead.
    if [ -z "${ASAN_OPTIONS:-}" ] && [ $((after - before)) -gt 256 ]; then
        expect "memory growth over 1,000 queries at most 256 KiB" "<= $((before + 256)) KiB" "$after KiB"
    fi

    # Malformed calls: an error or an empty answer, and the service goes on.
    local send="dbus-send --session --print-reply --dest=$bus_name $object_path"
    expect_error "GetInitialResultSet with a string" UnknownMethod "$($send $gnome.GetInitialResultSet string:'100 DEM' 2>&1)"
    still_answers "after a wrong signature"
    expect_error "Match with a list" UnknownMethod "$($send $krunner.Match array:string:100,DEM 2>&1)"
    expect_error "Run with one argument" UnknownMethod "$($send $krunner.Run string:'100 DEM EUR' 2>&1)"
    expect_error "GetResultMetas with a number" UnknownMethod "$($send $gnome.GetResultMetas uint32:7 2>&1)"
    expect_error "ActivateResult of no result" InvalidArgs "$(call $gnome.ActivateResult "'100 DEM'" "['100', 'DEM']" 0)"
    expect_error "Run of no match" InvalidArgs "$(call $krunner.Run "nonsense" "")"
    expect_error "Run with an action there is none of" InvalidArgs "$(call $krunner.Run "100 DEM EUR" "copy")"
    still_answers "after refused activations"

    # Requests beyond anything a search field sends are refused; a long text
    # that is no conversion is no answer, as any other.
    local huge long
    huge=$(head -c 120000 /dev/zero | tr '\0' '9')
    expect_error "Match of a huge string" InvalidArgs "$(call $krunner.Match "$huge DEM")"
    expect_error "GetInitialResultSet of a huge term" InvalidArgs "$(call $gnome.GetInitialResultSet "['$huge', 'DEM']")"
    expect_error "GetResultMetas of a huge id" InvalidArgs "$(call $gnome.GetResultMetas "['$huge DEM EUR']")"
    long=$(head -c 300 /dev/zero | tr '\0' '9')
    expect "Match of a long text" "$no_matches" "$(call $krunner.Match "$long DEM")"
    local many
    many=$(seq 1 5000 | sed "s/.*/'&'/" | paste -sd, -)
    expect_error "GetInitialResultSet of 5,000 terms" InvalidArgs "$(call $gnome.GetInitialResultSet "[$many]")"
    expect_error "GetSubsearchResultSet of 5,000 terms" InvalidArgs "$(call $gnome.GetSubsearchResultSet "['1']" "[$many]")"
    expect_error "GetResultMetas of 5,000 ids" InvalidArgs "$(call $gnome.GetResultMetas "[$(seq 1 5000 | sed "s/.*/'& DEM EUR'/" | paste -sd, -)]")"
    still_answers "after huge calls"

    # Without a display the activations do nothing, and say so in the
    # journal, once however often they come.
    for i in $(seq 1 20); do
        expect "Run without a display" "()" "$(call $krunner.Run "100 DEM EUR" "")"
        expect "ActivateResult without a display" "()" "$(call $gnome.ActivateResult "100 DEM EUR" "['100', 'DEM']" 0)"
        expect "LaunchSearch without a display" "()" "$(call $gnome.LaunchSearch "['100', 'DEM']" 0)"
    done
    sleep 0.5
    expect "no window without a display" "no window" "$([ -e "$prefix/launched" ] && echo launched || echo 'no window')"
    expect "the missing display is said once" 1 "$(grep -c '^sorvani-search-provider: no DISPLAY' "$bus_log")"
    still_answers "after activations without a display"
}

clipboard() {
    xclip -o -selection clipboard 2>/dev/null
}


pte_in_euro() { # AMOUNT
    case $1 in 1) echo "0.005 EUR" ;; 2) echo "0.01 EUR" ;; 3) echo "0.015 EUR" ;; 4) echo "0.02 EUR" ;;
        5) echo "0.0249 EUR" ;; 6) echo "0.0299 EUR" ;; esac
}



desktop() {
    expect "Run" "()" "$(call $krunner.Run "100 DEM ITL" "")"
    expect "Run puts the result on the clipboard" "98999.9131 ITL" "$(wait_for_clipboard "98999.9131 ITL")"
    local first
    first=$(helpers)
    expect "one clipboard helper" 1 "$(wc -w <<<"$first")"
    # A result that begins with '-' is text, not an option of the helper's.
    expect "Run again" "()" "$(call $krunner.Run "-5 EUR DEM" "")"
    expect "the newer result replaces the older" "-9.7791 DEM" "$(wait_for_clipboard "-9.7791 DEM")"
    expect "the same helper holds it" "$first" "$(helpers)"

    # Runs in quick succession: the last one run is the one on the clipboard.
    local ids=() i
    for i in $(seq 1 99); do ids+=("$i ATS EUR"); done
    runs 0.05 "${ids[@]}" "100 DEM EUR"
    expect "100 runs 50 ms apart: the last wins" "51.1292 EUR" "$(wait_for_clipboard "51.1292 EUR")"
    sleep 0.5
    expect "100 runs 50 ms apart: still the last" "51.1292 EUR" "$(clipboard)"
    expect "100 runs 50 ms apart: one helper" "$first" "$(helpers)"
    for i in 1 2 3 4 5 6; do
        runs 0 "$i ATS EUR" "$i PTE EUR"
        wait_for_clipboard "$(pte_in_euro "$i")" >/dev/null
        sleep 0.3
        expect "two runs back to back, trial $i: the second wins" "$(pte_in_euro "$i")" "$(clipboard)"
    done

    # Another program takes the clipboard over: the helper ends, and the next
    # run starts a new one.
    printf 'somebody else' | xclip -selection clipboard -quiet 2>/dev/null &
    local other=$!
    for i in $(seq 1 50); do
        [ -z "$(helpers)" ] && break
        sleep 0.1
    done
    expect "the helper that lost the clipboard ends" "" "$(helpers)"
    expect "Run after that" "()" "$(call $krunner.Run "100 DEM ITL" "")"
    expect "a new helper copies it" "98999.9131 ITL" "$(wait_for_clipboard "98999.9131 ITL")"
    kill "$other" 2>/dev/null
    wait "$other" 2>/dev/null

    # The Shell copies clipboardText itself; ActivateResult changes nothing.
    expect "ActivateResult" "()" "$(call $gnome.ActivateResult "100 DEM EUR" "['100', 'DEM']" 0)"
    sleep 0.5
    expect "ActivateResult leaves the clipboard to the Shell" "98999.9131 ITL" "$(clipboard)"

    expect "LaunchSearch" "()" "$(call $gnome.LaunchSearch "['100', 'DEM;touch $prefix/injected', '\$(touch $prefix/injected)']" 0)"
    for i in $(seq 1 50); do
        [ -e "$prefix/launched" ] && break
        sleep 0.1
    done
    expect "LaunchSearch starts the window with no arguments" "arguments: 0
display: $DISPLAY" "$(cat "$prefix/launched" 2>&1)"
    expect "nothing of the query is run" "nothing" "$([ -e "$prefix/injected" ] && echo injected || echo nothing)"

    # A display that cannot be reached: the helper says so and ends, no abort.
    DISPLAY=:65000 "$prefix/libexec/sorvani-search-clipboard" "1 EUR" </dev/null 2>/dev/null
    expect "the helper without a reachable display" 69 "$?"

    local helper
    for helper in $(helpers); do
        kill "$helper"
    done
}

idle() {
    still_answers "first call"
    local pid i
    pid=$(service_pid)
    for i in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    expect "the idle service ends" "ended" "$(kill -0 "$pid" 2>/dev/null && echo running || echo ended)"
    still_answers "started again"
    expect "a new service" "new" "$([ "$(service_pid)" != "$pid" ] && echo new || echo same)"
}

case $mode in
    queries) queries ;;
    desktop) desktop ;;
    idle) idle ;;
    *) echo "unknown mode $mode"; exit 2 ;;
esac
if [ $failures -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "all checks passed"
