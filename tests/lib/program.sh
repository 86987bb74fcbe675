# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Starting a program under a display and waiting for its windows, for the
# tests that drive a whole program from outside and for the screenshots.
# Sourced by bash; ends only the processes it started, by their ids.
#
#   require_tools TOOL...          exits 77 ("skipped") naming the first
#                                  TOOL (a command or an executable's path)
#                                  that is not installed
#   on_own_display [--screen WxHxD] [--no-cursor] SCRIPT [ARG...]
#                                  unless SORVANI_OWN_DISPLAY is set, runs
#                                  SCRIPT ARG... again on an X server of its
#                                  own (scripts/with-xvfb.sh) and exits with
#                                  its status; on that server it returns
#   on_own_session_bus SCRIPT [ARG...]
#                                  unless SORVANI_OWN_BUS is set, runs SCRIPT
#                                  ARG... again on a D-Bus session bus of its
#                                  own (dbus-run-session) and exits with its
#                                  status; on that bus it returns
#   start_program [NAME=VALUE...] [--] COMMAND [ARG...]
#                                  starts COMMAND in the background with the
#                                  environment changed by NAME=VALUE, its
#                                  stderr appended to $program_log (a file in
#                                  $program_work); sets program (its id)
#   wait_until SECONDS COMMAND [ARG...]
#                                  runs COMMAND every tenth of a second until
#                                  it succeeds; fails after SECONDS (whole)
#   wait_for_window TITLE [SECONDS]
#                                  prints the id of the first visible X
#                                  window titled exactly TITLE once there is
#                                  one (xdotool search --sync); fails after
#                                  SECONDS (20)
#   wait_until_gone TITLE [SECONDS]
#                                  waits until no visible X window is titled
#                                  TITLE; fails after SECONDS (5)
#   wait_for_exit [ID] [SECONDS]   waits until the program ID ($program) has
#                                  ended and returns its status; 124 when it
#                                  still runs after SECONDS (5)
#   stop_program [ID]              ends the program ID ($program) and waits
#                                  for it
#   stop_started                   ends every process started here and
#                                  removes $program_work; sourcing this file
#                                  makes it the EXIT trap (a script that sets
#                                  a trap of its own calls it there)
#   start_accessibility_bus        starts the accessibility bus on the
#                                  session bus of DBUS_SESSION_BUS_ADDRESS
#                                  (its messages in $program_work/a11y.log)
#                                  and waits until it answers; fails after
#                                  five seconds
#
# A TITLE is matched whole; the characters that a regular expression treats
# specially are taken literally. For windows that X does not see (a Wayland
# compositor's, or to wait through the accessibility tree), the Python module
# tests/lib/atspi_driver.py offers the same waits.

program_work=$(mktemp -d)
program_log=$program_work/stderr
program_started=()
program=
trap stop_started EXIT

require_tools() {
    local tool
    for tool in "$@"; do
        if [[ $tool == /* ]]; then
            [ -x "$tool" ] && continue
        else
            command -v "$tool" >/dev/null && continue
        fi
        echo "skipped: $tool is not installed" >&2
        exit 77
    done
}

on_own_display() {
    local options=()
    while [ "${1:-}" = --screen ] || [ "${1:-}" = --no-cursor ]; do
        if [ "$1" = --screen ]; then options+=("$1" "$2"); shift 2; else options+=("$1"); shift; fi
    done
    [ -n "${SORVANI_OWN_DISPLAY:-}" ] && return 0
    local with_xvfb
    with_xvfb=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/with-xvfb.sh
    rm -rf "$program_work" # exec runs no EXIT trap
    SORVANI_OWN_DISPLAY=1 exec "$with_xvfb" "${options[@]}" -- "$@"
}

on_own_session_bus() {
    [ -n "${SORVANI_OWN_BUS:-}" ] && return 0
    rm -rf "$program_work" # exec runs no EXIT trap
    SORVANI_OWN_BUS=1 exec dbus-run-session -- "$@"
}

start_program() {
    local environment=()
    while [ $# -gt 0 ] && [[ $1 == *=* ]]; do
        environment+=("$1")
        shift
    done
    [ "${1:-}" = -- ] && shift
    env "${environment[@]}" "$@" 2>>"$program_log" &
    program=$!
    program_started+=("$program")
}

wait_until() {
    local seconds=$1 tries
    shift
    for ((tries = seconds * 10; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The title as a whole-name pattern for xdotool.
program_title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')"; }

wait_for_window() {
    local found
    found=$(timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$(program_title_pattern "$1")" | head -n 1)
    [ -n "$found" ] || return 1
    echo "$found"
}

program_window_shown() { xdotool search --onlyvisible --name "$(program_title_pattern "$1")" >/dev/null 2>&1; }
program_window_gone() { ! program_window_shown "$1"; }
wait_until_gone() { wait_until "${2:-5}" program_window_gone "$1"; }

program_has_ended() { ! kill -0 "$1" 2>/dev/null; }
wait_for_exit() {
    local id=${1:-$program} status=0
    wait_until "${2:-5}" program_has_ended "$id" || return 124
    wait "$id" 2>/dev/null || status=$?
    return "$status"
}

# Both may run under set -e, where a process that has ended already must not
# end the script.
stop_program() {
    local id=${1:-$program}
    kill "$id" 2>/dev/null || true
    wait "$id" 2>/dev/null || true
}

stop_started() {
    local id
    for id in "${program_started[@]}"; do kill "$id" 2>/dev/null || true; done
    for id in "${program_started[@]}"; do wait "$id" 2>/dev/null || true; done
    rm -rf "$program_work"
}

program_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
start_accessibility_bus() {
    start_program -- sh -c 'exec /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1" 2>&1' _ \
        "$program_work/a11y.log"
    wait_until 5 program_bus_answers
}
