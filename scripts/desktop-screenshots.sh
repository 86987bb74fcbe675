#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of the five windows (main window, help, about box, warning,
# error box) in a GNOME Shell and a KWin session as a user sees them, title
# bars included, to look at after a change that touches the window manager:
#   scripts/desktop-screenshots.sh [BUILD_DIR [FOLDER]]
# writes FOLDER/gnome-main.png ... FOLDER/kwin-error.png (default FOLDER:
# BUILD_DIR/desktop-screenshots). GNOME Shell runs headless and takes its
# own screenshots (org.gnome.Shell.Eval); KWin runs in a window on an Xvfb
# of its own, which is photographed. Needs the packages of
# scripts/packages-desktops.txt and packages-test.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
sorvani=$build/app/sorvani
out=$(mkdir -p "${2:-$build/desktop-screenshots}" && cd "${2:-$build/desktop-screenshots}" && pwd)
source "$root/tests/lib/program.sh"
source "$root/tests/lib/sessions.sh"
source "$root/scripts/main-window-places.sh"

# Opens each window in turn with the keys a user presses and calls
# `shoot NAME` while it is open.
show_each_window() {
    local window
    start_program -- "$sorvani"
    window=$(wait_for_window 'Haldovik Sorvani 1.2' 30)
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    shoot main
    key_window() { # KEYS TITLE NAME CLOSE
        xdotool key --delay 300 $1
        wait_for_window "$2" 10 >/dev/null && sleep 1 && shoot "$3"
        xdotool key "$4"
        wait_until_gone "$2" 5 || true
        sleep 0.5
    }
    key_window alt+h 'Sorvani Hilfe' help Return
    key_window alt+a Info about Escape
    # A bad amount, then one that overflows, each in a window of its own, as
    # Enter in a list leaves the focus on "Berechnen".
    local amount name title
    for amount in x 1E400; do
        if [ "$amount" = x ]; then name=warning title=Warnung; else name=error title='Sorvani 1.2'; fi
        if [ "$amount" != x ]; then
            stop_program
            start_program -- "$sorvani"
            window=$(wait_for_window 'Haldovik Sorvani 1.2' 30)
            sleep 1
            xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        fi
        xdotool type --delay 50 "$amount"
        key_window 'Tab Home Tab Home Return' "$title" "$name" Return
    done
    stop_program
}

(
    gnome_session_start 1280x1024
    shoot() {
        rm -f "$out/gnome-$1.png"
        gnome_eval "new Promise(done => new Shell.Screenshot().screenshot(false,
            Gio.File.new_for_path('$out/gnome-$1.png').replace(null, false, Gio.FileCreateFlags.NONE, null),
            (shot, result) => done(shot.screenshot_finish(result))))" >/dev/null
        wait_until 10 test -s "$out/gnome-$1.png"
    }
    show_each_window
    gnome_session_stop
)

export -f show_each_window
"$root/scripts/with-xvfb.sh" --screen 1280x1024x24 bash -c '
    set -euo pipefail
    source "$0/tests/lib/program.sh"
    source "$0/tests/lib/sessions.sh"
    source "$0/scripts/main-window-places.sh"
    sorvani=$1 out=$2
    screen=$DISPLAY
    KWIN_SESSION_X11_DISPLAY=$screen kwin_session_start 1280x1024
    shoot() { sleep 0.5; DISPLAY=$screen import -silent -window root "$out/kwin-$1.png"; }
    show_each_window
    kwin_session_stop
' "$root" "$sorvani" "$out"
ls "$out"
