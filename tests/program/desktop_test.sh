#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the built program on X servers of its own under openbox, a window
# manager that frames windows and follows the Motif hints, and checks what
# only a real server shows: where the frames go on small and scaled screens,
# the hints the window manager gets, and that arguments change nothing.
# Needs Xvfb, openbox, xdotool, xprop, xwininfo and ImageMagick's import and
# compare; exits 77 ("skipped") when one is missing or Xvfb does not start.
#
# Usage: desktop_test.sh SORVANI
# Each screen of the table below gets an X server of its own through
# scripts/with-xvfb.sh, which runs this script again with --on-display.
set -uo pipefail
sorvani=$1
root=$(dirname "$0")/../..
source "$root/tests/lib/program.sh"

if [ "${2:-}" != --on-display ]; then
    require_tools Xvfb openbox xdotool xprop xwininfo import compare
    status=0
    # screen, scale, the frame's expected left and top ("right"/"bottom":
    # against that edge), and whether the other checks run there too
    while read -r screen scale want_x want_y all; do
        result=0
        "$root/scripts/with-xvfb.sh" --screen "${screen}x24" -- \
            "$0" "$sorvani" --on-display "$screen" "$scale" "$want_x" "$want_y" "$all" || result=$?
        case $result in
        0) ;;
        2 | 77) echo "skipped: no X server with openbox for $screen" >&2; exit 77 ;;
        *) status=1 ;;
        esac
    done <<'TABLE'
1280x1024 1   371   179    all
1366x768  1.5 556   bottom placement
1280x1024 2   right bottom placement
TABLE
    [ "$status" -eq 0 ] && echo "desktop: all checks passed"
    exit "$status"
fi
read -r screen scale want_x want_y all <<<"${*:3}"
source "$root/scripts/main-window-places.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_program -- sh -c 'exec openbox --sm-disable >/dev/null 2>&1'
wait_until 10 wm_running || { echo "openbox did not start" >&2; exit 77; }

# Starts the program with the given environment and arguments; sets program and window.
start_sorvani() {
    start_program "$@" -- "$sorvani" "${arguments[@]}"
    window=$(wait_for_window 'Haldovik Sorvani 1.2') \
        || { fail "the main window did not appear ($*${arguments[*]:+ ${arguments[*]}})"; return 1; }
    wait_until_settled "$window"
}

property() { xprop -id "$1" "$2" 2>/dev/null | sed -n "s/^$2([A-Z0-9_]*) = //p"; }

# The whole window with its frame, in device pixels: left top width height.
frame_of() {
    local extents left right top bottom
    extents=$(property "$1" _NET_FRAME_EXTENTS)
    IFS=', ' read -r left right top bottom <<<"$extents"
    eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-\?[0-9]*\)/cx=\1/p; s/^ *Absolute upper-left Y: *\(-\?[0-9]*\)/cy=\1/p; s/^ *Width: *\([0-9]*\)/cw=\1/p; s/^ *Height: *\([0-9]*\)/ch=\1/p')"
    echo "$((cx - ${left:-0})) $((cy - ${top:-0})) $((cw + ${left:-0} + ${right:-0})) $((ch + ${top:-0} + ${bottom:-0}))"
}

# Waits until the window's frame has stayed in one place for a moment.
wait_until_settled() {
    local last="" now
    for _ in $(seq 40); do
        sleep 0.15
        now=$(frame_of "$1")
        [ "$now" = "$last" ] && return
        last=$now
    done
}

near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# The frame is centred on the screen of $2 x $3 pixels, to a pixel.
check_centred() {
    local name=$1 x y w h
    read -r x y w h <<<"$(frame_of "$4")"
    near $((2 * x + w)) "$2" 2 && near $((2 * y + h)) "$3" 2 \
        || fail "$name: frame $w x $h at ($x, $y) is not centred on the $2 x $3 screen"
}

arguments=()

# --- Placement: the designed place when the frame fits, else the least move onto the screen.
start_sorvani QT_SCALE_FACTOR="$scale" || exit 1
read -r x y w h <<<"$(frame_of "$window")"
sw=${screen%x*}
sh=${screen#*x}
[ "$want_x" = right ] && want_x=$((sw - w))
[ "$want_y" = bottom ] && want_y=$((sh - h))
near "$x" "$want_x" 1 && near "$y" "$want_y" 1 \
    || fail "screen $screen at scale $scale: frame $w x $h at ($x, $y), expected at ($want_x, $want_y)"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] \
    || fail "screen $screen at scale $scale: frame $w x $h at ($x, $y) leaves the screen"
stop_program
if [ "$all" != all ]; then
    [ "$failures" -eq 0 ] || { cat "$program_log" >&2; exit 1; }
    exit 0
fi

# --- Hints to the window manager.
if start_sorvani; then
    # Motif hints: functions and decorations given, functions move, minimise
    # and close, decorations border, title and window menu.
    hints=$(property "$window" _MOTIF_WM_HINTS)
    [ "$hints" = "0x3, 0x2c, 0x1a, 0x0, 0x0" ] || fail "_MOTIF_WM_HINTS is '$hints'"
    actions=$(property "$window" _NET_WM_ALLOWED_ACTIONS)
    for action in MOVE MINIMIZE CLOSE; do
        [[ $actions == *_NET_WM_ACTION_$action* ]] || fail "openbox does not allow $action: $actions"
    done
    [[ $actions == *RESIZE* || $actions == *MAXIMIZE* ]] && fail "openbox allows resizing: $actions"
    for name in WM_ICON_NAME _NET_WM_ICON_NAME; do
        [ "$(property "$window" "$name")" = '"Sorvani 1.2"' ] || fail "$name is '$(property "$window" "$name")'"
    done
    [ -n "$(property "$window" _NET_WM_ICON)" ] || fail "the main window has no icon"

    # Each dialog and message box asks for exactly the functions it has,
    # none resizing: moving, and closing where it has a close box.
    # check_functions TITLE WINDOW HINTS
    check_functions() {
        local hints
        hints=$(property "$2" _MOTIF_WM_HINTS)
        [ "$hints" = "$3" ] || fail "'$1' asks for _MOTIF_WM_HINTS $hints, not $3"
    }
    move_close="0x3, 0x24, 0x1a, 0x0, 0x0" # move and close; border, title and window menu
    # The dialogs: no caption icon; the about box centred with its frame.
    # open_dialog KEY TITLE: opens the dialog by its key; sets dialog.
    open_dialog() {
        xdotool windowfocus --sync "$window"
        xdotool key "$1"
        dialog=$(wait_for_window "$2" 10) || { fail "$1 opened no '$2'"; return 1; }
        wait_until_settled "$dialog"
        xprop -id "$dialog" _NET_WM_ICON | grep -q 'not found' || fail "'$2' has a caption icon"
    }
    if open_dialog alt+h 'Sorvani Hilfe'; then
        check_functions 'Sorvani Hilfe' "$dialog" "0x3, 0x4, 0xa, 0x0, 0x0" # move; border and title
        xdotool windowfocus --sync "$dialog" key Return
        sleep 0.5
    fi
    if open_dialog alt+a Info; then
        check_centred "about box" "${screen%x*}" "${screen#*x}" "$dialog"
        check_functions Info "$dialog" "$move_close"
        xdotool windowfocus --sync "$dialog" key Escape
        sleep 0.5
    fi

    # The warning for a bad amount, centred with its frame.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowfocus --sync "$window"
    xdotool type x
    click_source_row 3
    click_target_row 0
    xdotool key Return
    if warning=$(wait_for_window Warnung 10); then
        wait_until_settled "$warning"
        check_centred "warning" "${screen%x*}" "${screen#*x}" "$warning"
        check_functions Warnung "$warning" "$move_close"
        xdotool windowfocus --sync "$warning" key Return
    else
        fail "a bad amount showed no warning"
    fi
    stop_program
fi

# --- The warning's icon, from the desktop's icon theme: under Qt's own
# theme, and under Plasma's (plasma-integration) where it is installed, whose
# icons are SVG pictures that only Qt's SVG plugins draw.
# The number of colours in the top left corner of the window ID, where a
# message box has its icon (32 pixels, a margin from the edges), before
# its text: one where it shows none.
icon_colours() { # ID
    import -silent -window "$1" -crop 44x44+4+4 +repage -format %k info: 2>/dev/null
}
check_warning_icon() { # [NAME=VALUE...]: the environment the program gets
    start_sorvani "$@" || return
    xdotool windowfocus --sync "$window"
    xdotool type x
    click_source_row 3
    click_target_row 0
    xdotool key Return
    local warning colours
    if warning=$(wait_for_window Warnung 10); then
        wait_until_settled "$warning"
        colours=$(icon_colours "$warning")
        [ "${colours:-0}" -ge 3 ] || fail "the warning shows no icon${1:+ with $*} (${colours:-no} colours where it goes)"
        xdotool windowfocus --sync "$warning" key Return
    else
        fail "a bad amount showed no warning${1:+ with $*}"
    fi
    stop_program
}
check_warning_icon
qt_plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if [ -e "$qt_plugins/platformthemes/KDEPlasmaPlatformTheme6.so" ]; then
    check_warning_icon XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=6 KDE_FULL_SESSION=true
fi

# --- No command line: Qt's own options change nothing.
# The lower part of the window (lists, flags, buttons), without the amount
# field and its blinking cursor.
snapshot() { import -silent -window "$1" -crop 345x300+0+40 +repage "$2" 2>/dev/null; }
if start_sorvani; then
    snapshot "$window" "$program_work/plain.png"
    plain_class=$(property "$window" WM_CLASS)
    stop_program
fi
printf 'QWidget { background: red; }\n' >"$program_work/red.qss"
arguments=(-title Fremd -qwindowtitle Fremd -geometry 200x100+5+5 -qwindowgeometry 200x100+5+5 -reverse
           -style Windows -stylesheet "$program_work/red.qss" -name fremd -platform offscreen -display :1234 100)
if start_sorvani; then
    read -r x y w h <<<"$(frame_of "$window")"
    [ "$x $y" = "371 179" ] || fail "with arguments the frame is at ($x, $y)"
    class=$(property "$window" WM_CLASS)
    [ "$class" = "$plain_class" ] || fail "with arguments WM_CLASS is $class, without $plain_class"
    snapshot "$window" "$program_work/arguments.png"
    differ=$(compare -metric AE "$program_work/plain.png" "$program_work/arguments.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "with arguments $differ pixels of the window differ"
    stop_program
fi
arguments=()

if [ "$failures" -ne 0 ]; then
    cat "$program_log" >&2
    exit 1
fi
