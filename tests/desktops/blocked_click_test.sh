#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A click into the main window while one of its modal windows is open, in
# KWin's and GNOME Shell's sessions on Wayland, headless
# (tests/lib/sessions.sh), the program on X11 through their Xwayland as a
# session starts it. blocked_click.py clicks with a pointer of the
# compositor's own, closes the modal window with Enter or Esc and checks
# that the main window's next shortcut opens its dialog and types nothing
# into the amount field: in KWin the click moves the X focus to the main
# window behind Qt's back.
# Runs only with SORVANI_TEST_DESKTOPS=1 (test.sh then installs
# scripts/packages-desktops.txt); skipped (77) otherwise.
# Usage: blocked_click_test.sh SORVANI KWIN_CLICK
set -uo pipefail
sorvani=$1
kwin_click=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ "${SORVANI_TEST_DESKTOPS:-}" != 1 ]; then
    echo "skipped: a click into the blocked main window in GNOME Shell and KWin (SORVANI_TEST_DESKTOPS=1)"
    exit 77
fi
source "$here/../lib/program.sh"
source "$here/../lib/sessions.sh"
for tool in gnome-shell kwin_wayland Xwayland dbus-daemon xdotool; do
    command -v "$tool" >/dev/null \
        || { echo "FAIL: $tool is missing (scripts/packages-desktops.txt, packages-test.txt)" >&2; exit 1; }
done
[ -x "$kwin_click" ] || { echo "FAIL: $kwin_click is not built (target sorvani_test_kwin_click)" >&2; exit 1; }

run_in_session() { # gnome|kwin
    local desktop=$1 result=0
    # The session's buses start services (GNOME Shell the accessibility bus
    # at once) in the runtime folder they inherit: a private one, so that
    # no other session's accessibility bus takes the place of this one's.
    export XDG_RUNTIME_DIR=$program_work/runtime-$desktop
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    if [ "$desktop" = gnome ]; then
        gnome_session_start || return 1
        export XDG_CURRENT_DESKTOP=GNOME
    else
        kwin_session_start || return 1
        export XDG_CURRENT_DESKTOP=KDE
    fi
    export XDG_SESSION_TYPE=wayland
    unset QT_QPA_PLATFORM
    : >"$program_log"
    start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$sorvani"
    timeout 180 /usr/bin/python3 "$here/blocked_click.py" "$desktop" "$kwin_click" || result=1
    [ "$result" = 0 ] || cat "$program_log" >&2
    stop_program
    if [ "$desktop" = gnome ]; then gnome_session_stop; else kwin_session_stop; fi
    return "$result"
}

status=0
# Each session in a subshell of its own, so that its variables stay there.
(run_in_session kwin) || status=1
# GNOME Shell keeps the focus on the dialog. From 48 on, its virtual pointer
# reaches Xwayland headless only now and then, so the click this test needs
# cannot be made there; desktop_sessions_test.sh still checks that the
# dialog keeps the focus when the main window is activated.
shell_version=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
if [ "${shell_version:-0}" -lt 48 ]; then
    (run_in_session gnome) || status=1
else
    echo "gnome: left out: GNOME Shell $shell_version's virtual pointer does not reliably reach Xwayland headless"
fi
[ "$status" = 0 ] && echo "blocked click: the shortcuts work after a click into the blocked main window"
exit "$status"
