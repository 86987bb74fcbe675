#!/bin/bash
# SPDX-License-Identifier: MIT
# The search in the real GNOME Shell 43, headless on Wayland: Sorvani
# installed into a prefix that is in XDG_DATA_DIRS but whose bin/ is not on
# PATH; queries typed into the overview's search entry, the provider's result
# titles, descriptions and icons read back from the Shell (org.gnome.Shell.Eval
# in the test session's unsafe mode); activating a result puts its title on
# the clipboard, read by another program through the Shell's Xwayland.
# The service answers in the language the bus starts it in: the C locale,
# then German, as a German session hands its LANG to the bus.
# Prints the time from typing to the answers, as the Shell measured it.
#
#   search_gnome_test.sh BUILD_DIR
# Runs only with SORVANI_TEST_DESKTOPS=1 (exit 77 otherwise).
set -u

if [ "${SORVANI_TEST_DESKTOPS:-0}" != 1 ]; then
    echo "SKIP: GNOME Shell search test (set SORVANI_TEST_DESKTOPS=1 to run it)"
    exit 77
fi
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
for tool in gnome-shell dbus-daemon dbus-update-activation-environment gdbus xclip; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages-desktops.txt)"; exit 1; }
done

work=$(mktemp -d)
session_up=
finish() {
    [ -z "$session_up" ] || gnome_session_stop
    rm -rf "$work"
}
trap finish EXIT
# shellcheck source=tests/search-provider/checks.sh
source "$here/checks.sh"


prefix=$work/opt/sorvani
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
export XDG_DATA_DIRS=$prefix/share:/usr/local/share:/usr/share
case ":$PATH:" in *":$prefix/bin:"*) echo "FAIL: the prefix is on PATH"; exit 1 ;; esac

# shellcheck source=tests/lib/sessions.sh
source "$source_dir/tests/lib/sessions.sh"
gnome_session_start || exit 1
session_up=1

# Types QUERY into the overview's search entry and, on a timer inside the
# Shell, waits for this provider's results: done when the search has settled
# and they are shown, or 300 ms after it settled without them. Given a row
# number as well, it then activates that row (Enter on it). Reads them as
# "title|description|icon file" lines into global._sorvaniSearch.
read -r -d '' type_query <<'JS'
((query, activateRow) => {
    const { GLib } = imports.gi;
    const results = Main.overview._overview._controls._searchController._searchResults;
    const ours = () => results._providers.find(p => p.appInfo && p.appInfo.get_id() === 'sorvani.desktop');
    if (!ours())
        return 'no provider';
    global._sorvaniSearch = null;
    Main.overview.searchEntry.set_text('');
    const typed = GLib.get_monotonic_time();
    let settled = 0;
    Main.overview.searchEntry.set_text(query);
    GLib.timeout_add(GLib.PRIORITY_DEFAULT, 2, () => {
        const provider = ours();
        const rows = provider.display.visible ? provider.display._content.get_children() : [];
        const now = GLib.get_monotonic_time();
        const busy = results._startingSearch || results._searchTimeoutId > 0 || provider.searchInProgress;
        settled = busy ? 0 : settled || now;
        // Rows read while a search still runs may be replaced a moment later.
        const waiting = busy || (rows.length === 0 && now - settled < 300000);
        if (waiting && now - typed < 10000000)
            return GLib.SOURCE_CONTINUE;
        global._sorvaniSearch = {
            ms: Math.round((now - typed) / 1000),
            rows: rows.map(row => {
                const icon = row.get_child().get_first_child().get_first_child();
                const file = icon && icon.gicon && icon.gicon.get_file ? icon.gicon.get_file().get_path() : '';
                return `${row.label_actor.text}|${row._descriptionLabel.text}|${file}`;
            }),
        };
        // Activated here, while the rows are the ones just read; its title
        // is read first, as Shell 48 takes the row apart as it activates it.
        if (activateRow !== undefined && rows[activateRow]) {
            const title = rows[activateRow].label_actor.text;
            rows[activateRow].activate();
            global._sorvaniSearch.activated = title;
        }
        return GLib.SOURCE_REMOVE;
    });
    return 'typed';
})
JS

json_string() {
    /usr/bin/python3 -c 'import json, sys; print(json.dumps(sys.argv[1]))' "$1"
}

search() { # QUERY [ROW]; prints the rows, one a line, or with ROW the
           # title of the row activated; the time goes to $work/times
    local reply _
    reply=$(gnome_eval "($type_query)($(json_string "$1"), ${2:-undefined})")
    [ "$reply" = '"typed"' ] || { echo "($reply)"; return; }
    for _ in $(seq 1 150); do
        reply=$(gnome_eval 'global._sorvaniSearch ? JSON.stringify(global._sorvaniSearch) : ""')
        [ "$reply" != '""' ] && break
        sleep 0.1
    done
    /usr/bin/python3 - "$reply" "$1" "$work/times" "${2:-}" <<'PY'
import json, sys
answer = json.loads(json.loads(sys.argv[1]))
with open(sys.argv[3], "a") as times:
    times.write(f"{sys.argv[2]}\t{answer['ms']} ms\t{len(answer['rows'])} answers\n")
if sys.argv[4]:
    print(answer.get("activated", "(nothing activated)"))
else:
    print("\n".join(answer["rows"]) if answer["rows"] else "(none)")
PY
}

gnome_eval 'Main.overview.show(); "shown"' >/dev/null
expect "the Shell loads the provider" "" \
    "$(grep -i 'search provider.*sorvani' "$GNOME_SESSION_DIR/shell.log")"

flags=$prefix/share/sorvani/flags
answers() { # LANG; reads QUERY#ROWS lines, rows joined by ';'
    local query rows
    service_language "$1"
    while IFS='#' read -r query rows; do
        expect "the Shell's answers to '$query' ($1)" "$(tr ';' '\n' <<<"${rows//FLAGS/$flags}")" "$(search "$query")"
    done
}
# Without a language, a point or comma between groups of three says nothing.
answers C.UTF-8 <<'EOF'
100 DEM#51.1292 EUR|100 DEM → EUR|FLAGS/eur.png
100 dem in itl#98999.9131 ITL|100 DEM → ITL|FLAGS/itl.png
100,5 DEM nach EUR#51,3848 EUR|100,5 DEM → EUR|FLAGS/eur.png
100 FIM#16.8188 EUR|100 FMK → EUR|FLAGS/eur.png
-0 DEM#-0 EUR|-0 DEM → EUR|FLAGS/eur.png
1 EUR#13.7603 ATS|1 EUR → ATS|FLAGS/ats.png;40.3399 BEF|1 EUR → BEF|FLAGS/bef.png;1.9558 DEM|1 EUR → DEM|FLAGS/dem.png;166.386 ESP|1 EUR → ESP|FLAGS/esp.png;5.9457 FMK|1 EUR → FMK|FLAGS/fmk.png
2E36 EUR# 2.8E+0037 ATS|2E36 EUR → ATS|FLAGS/ats.png; 8.1E+0037 BEF|2E36 EUR → BEF|FLAGS/bef.png; 3.9E+0036 DEM|2E36 EUR → DEM|FLAGS/dem.png; 3.3E+0038 ESP|2E36 EUR → ESP|FLAGS/esp.png; 1.2E+0037 FMK|2E36 EUR → FMK|FLAGS/fmk.png
hello world#(none)
1E400 DEM#(none)
1.000 DEM#(none)
EOF
# On a German desktop 1.000 is a thousand, and the names Germans write for
# the currencies are understood.
answers de_DE.UTF-8 <<'EOF'
1.000 DEM#511.2919 EUR|1000 DEM → EUR|FLAGS/eur.png
100 DM#51.1292 EUR|100 DEM → EUR|FLAGS/eur.png
100 Mark nach €#51.1292 EUR|100 DEM → EUR|FLAGS/eur.png
5 Schilling#0.3634 EUR|5 ATS → EUR|FLAGS/eur.png
100 € in DM#195.583 DEM|100 EUR → DEM|FLAGS/dem.png
EOF

# Activating the second answer to "1 EUR" (Enter on it) copies its title.
expect "activating a result" "40.3399 BEF" "$(search "1 EUR" 1)"
clipboard=
for _ in $(seq 1 30); do
    clipboard=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$clipboard" = "40.3399 BEF" ] && break
    sleep 0.1
done
expect "the activated result is on the clipboard" "40.3399 BEF" "$clipboard"

echo "time from typing to the answers, as the Shell measured it (the Shell waits 150 ms before it asks):"
sed 's/^/  /' "$work/times"
if [ $failures -ne 0 ]; then
    echo "$failures checks failed; the Shell's log:"
    tail -n 30 "$GNOME_SESSION_DIR/shell.log"
    exit 1
fi
echo "all checks passed"
