#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How the program ends when its session or the machine's limits end it, on
# X servers of the test's own (Xvfb -displayfd):
# - SIGTERM, SIGINT and SIGHUP end it as "Schließen" does: status 0, and the
#   result copied with "In die Zwischanablage" goes to the clipboard manager
#   (ClipboardManager.cpp, a test program), so it outlives the program;
# - an X server that goes away ends it with one German line and status 1;
# - with too few file descriptors (ulimit -n 5 and 6) it says so in German
#   and ends with status 1, not with an abort and a core dump;
# - under ulimit -v 100M, too little for Qt to paint the window, it says so
#   in German and ends with status 1, not with a crash; under 200M it shows
#   its window.
# Usage: session_end_test.sh SORVANI CLIPBOARD_MANAGER
set -uo pipefail
sorvani=$1
clipboard_manager=$2
here=$(dirname "$0")
source "$here/../lib/program.sh"
source "$here/../../scripts/main-window-places.sh"
require_tools Xvfb xdotool xclip prlimit "$clipboard_manager"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# A runtime folder of its own, as a session has, so that Qt says nothing of it.
export XDG_RUNTIME_DIR=$program_work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Starts an X server of the test's own; sets DISPLAY and xvfb.
start_x() {
    mkfifo "$program_work/display"
    # -noreset: between two rounds no client is connected, and a server
    # that resets then refuses the next round's first client for a moment.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$program_work/display" >"$program_work/xvfb.log" 2>&1 &
    xvfb=$!
    program_started+=("$xvfb")
    local number
    number=$(timeout 10 head -n 1 "$program_work/display")
    rm -f "$program_work/display"
    [ -n "$number" ] || { echo "skipped: Xvfb did not start" >&2; exit 77; }
    export DISPLAY=:$number
}

# Starts the program with a fresh log (prlimit options first, if any), and
# waits until its window shows or it has ended; sets program and window.
window_or_end() {
    window=$(xdotool search --onlyvisible --name '^Haldovik Sorvani 1\.2$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || program_has_ended "$program"
}
run_program() {
    : >"$program_log"
    start_program -- prlimit "$@" -- "$sorvani"
    window=
    wait_until 20 window_or_end
}
log_lines() { grep -c '' "$program_log"; }
# The signal goes out only once the program owns the copied result: a slow
# build (the sanitizers') may still be handling the click.
clipboard_holds() { clipboard=$(timeout 2 xclip -o -selection clipboard 2>/dev/null) && [ "$clipboard" = "$1" ]; }

start_x
for signal in TERM INT HUP; do
    start_program -- sh -c 'exec "$1" >"$2"' _ "$clipboard_manager" "$program_work/saved"
    manager=$program
    if ! wait_until 5 grep -qs ready "$program_work/saved"; then
        fail "SIG$signal: the clipboard manager did not start: $(cat "$program_log")"
        stop_program "$manager"
        continue
    fi
    run_program
    if [ -z "$window" ]; then
        fail "SIG$signal: the window did not appear"
        continue
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y: the window's client origin
    xdotool windowfocus --sync "$window"
    xdotool type --delay 30 100
    click_source_row 3 # "DEM (Deutsche Mark)"
    click_target_row 0 # "EUR (Euro)"
    xdotool key Return
    click_to_clipboard
    if ! wait_until 10 clipboard_holds "51.1292 EUR"; then
        fail "SIG$signal: before the signal the clipboard held '$clipboard', not the result"
        stop_program "$program"
        stop_program "$manager"
        continue
    fi
    kill -s "$signal" "$program"
    status=0
    wait_for_exit "$program" 10 || status=$?
    [ "$status" = 0 ] || fail "SIG$signal: the program ended with status $status, not 0 as on 'Schließen'"
    manager_status=0
    wait_for_exit "$manager" 10 || manager_status=$?
    saved=$(sed -n 2p "$program_work/saved")
    [ "$saved" = "51.1292 EUR" ] \
        || fail "SIG$signal: the clipboard manager (status $manager_status) got '$saved', not the copied result;" \
            "the program said: $(cat "$program_log")"
    ! grep -q 'clipboard manager in a reasonable time' "$program_log" \
        || fail "SIG$signal: the program waited in vain for the clipboard manager's answer"
    stop_program "$program"
    stop_program "$manager"
done

# The X server goes away under the window.
run_program
[ -n "$window" ] || fail "the window did not appear before the X server was stopped"
stop_program "$xvfb"
status=0
wait_for_exit "$program" 10 || status=$?
[ "$status" = 1 ] || fail "with the X server gone the program ended with status $status, not 1"
{ [ "$(log_lines)" = 1 ] && grep -q '^sorvani: die Verbindung zur grafischen Anzeige ist abgebrochen' "$program_log"; } \
    || { cat "$program_log" >&2; fail "with the X server gone the program did not say so in one German line"; }

start_x
# Few file descriptors: one line and status 1, where GLib's event loop
# aborted (status 133, a core dump where they are on).
for limit in 5 6; do
    run_program --nofile="$limit"
    status=0
    wait_for_exit "$program" 10 || status=$?
    [ "$status" = 1 ] || fail "ulimit -n $limit: status $status, not 1"
    { [ "$(log_lines)" = 1 ] && grep -q '^sorvani: zu viele offene Dateien' "$program_log"; } \
        || { cat "$program_log" >&2; fail "ulimit -n $limit: not one German line about too many open files"; }
done

# Little memory: a German line and status 1; enough: the window.
little_memory() {
    run_program --as=$((100 * 1024 * 1024))
    local status=0
    wait_for_exit "$program" 1 || status=$?
    [ "$status" = 1 ] || fail "ulimit -v 100M: status $status, not 1"
    { [ "$(log_lines)" = 1 ] && grep -q '^sorvani: zu wenig Speicher (ulimit -v)' "$program_log"; } \
        || { cat "$program_log" >&2; fail "ulimit -v 100M: not one German line about too little memory"; }
    run_program --as=$((200 * 1024 * 1024))
    if [ -n "$window" ]; then
        stop_program "$program"
    else
        cat "$program_log" >&2
        fail "ulimit -v 200M: no window"
    fi
}
if [ "${SORVANI_NO_ADDRESS_SPACE_LIMIT:-}" = 1 ]; then
    echo "ulimit -v left out: this build cannot start under an address-space limit"
else
    little_memory
fi

[ "$failures" -eq 0 ] || exit 1
echo "session end: signals, a lost X server and resource limits end the program cleanly"
