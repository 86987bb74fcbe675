#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs COMMAND with DISPLAY set to an X server of its own: a private Xvfb
# that reports its display once it is up (-displayfd), so the display is
# known to be ours; it is stopped when COMMAND ends.
#
# Usage: scripts/with-xvfb.sh [--screen WxHxD] [--no-cursor] [--] COMMAND [ARG...]
#   --screen     the screen's size and depth, 1280x1024x24 by default
#   --no-cursor  no cursor sprite, which a window mapped under it would
#                otherwise have to redraw
# Exit status: COMMAND's; 2 when the X server does not start.
set -euo pipefail

usage() {
    echo "usage: $0 [--screen WxHxD] [--no-cursor] [--] COMMAND [ARG...]" >&2
    exit 2
}

screen=1280x1024x24
options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --screen) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
        --no-cursor) options+=(-nocursor); shift ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || usage
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed (Debian package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
finish() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number once it accepts connections, and closes the
# pipe without one when it fails. The number is drawn at random above the
# few that desktops and shared scripts use by habit (:0, :99), and drawn
# again while another server holds it. -noreset: one test's programs end
# before the next one's start, and a server that resets when its last client
# leaves refuses a new client for a moment.
start_xvfb() { # DISPLAY_NUMBER; sets display once the server is up
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb ":$1" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "${options[@]}" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display=$(timeout 10 head -n 1 "$work/display" || true)
}
display=""
for _ in $(seq 20); do
    start_xvfb $((100 + RANDOM % 900))
    [ -z "$display" ] || break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    grep -q -E 'already (active|running)' "$work/xvfb.log" || break
done
if [ -z "$display" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 2
fi
export DISPLAY=":$display"
# Qt would prefer a Wayland compositor of the session to this server.
unset WAYLAND_DISPLAY

status=0
"$@" || status=$?
exit $status
