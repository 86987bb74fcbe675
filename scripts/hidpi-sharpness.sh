#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How sharp the help dialog's text is on a high-density screen, as X11 window
# through Xwayland and as native Wayland window, in headless GNOME Shell and
# KWin sessions at several scales and Xwayland settings
# (tests/lib/scaled_sessions.sh, tests/desktops/help_sharpness.py). Prints a
# Markdown table, one row per session; the pictures of the client areas go
# to FOLDER. The platform is named in QT_QPA_PLATFORM, so the figures do not
# depend on the program's own choice. Takes a few minutes.
# Usage: scripts/hidpi-sharpness.sh SORVANI [FOLDER]
set -uo pipefail
sorvani=$1
folder=${2:-$(mktemp -d)}
here=$(cd "$(dirname "$0")/.." && pwd)
# Absolute: GNOME Shell 48 takes a picture's relative name from its home.
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
source "$here/tests/lib/scaled_sessions.sh"

# One measurement: the help dialog of the program on PLATFORM; prints its
# sharpness and the width of its frame in the panel's pixels ("179.40, 418
# px"): a window that X11 sees in the panel's pixels but that nothing tells
# the scale is sharp and half as wide.
measure() { # NAME PLATFORM
    local name=$1 platform=$2 program result
    QT_QPA_PLATFORM=$platform QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$sorvani" 2>>"$folder/$name.log" &
    program=$!
    result=$(timeout 60 /usr/bin/python3 "$here/tests/desktops/help_sharpness.py" "${desktop}" \
        "$SCALED_SESSION_DIR/compositor.log" "$folder/$name-$platform.png" 2>>"$folder/$name.log")
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    echo "$name $platform $result" >>"$folder/results.txt"
    /usr/bin/python3 -c 'import json, sys
r = json.loads(sys.argv[1]) if sys.argv[1] else None
figure = "failed" if not r else "%.2f" % r["sharpness"] if r["sharpness"] is not None else "not measured"
print(figure + (", %d px" % round(r["frame_width"] * r["pixels_per_logical"]) if r else ""), end="")' "$result"
}

# The X resource Xft.dpi that X11 programs read for their scale, if any.
xft_dpi() { xrdb -query 2>/dev/null | awk '$1 == "Xft.dpi:" { print $2 }'; }

# A row: the session, what X11 sees, the sharpness on X11 and on Wayland.
row() { # NAME DESCRIPTION
    local x11 wayland dpi
    x11=$(measure "$1" xcb)
    wayland=$(measure "$1" wayland)
    dpi=$(xft_dpi)
    printf '| %s | %s | %s | %s | %s |\n' "$2" "$(xdpyinfo | awk '/dimensions:/ { print $2 }')" \
        "${dpi:-none}" "$x11" "$wayland"
}

in_kwin() { # NAME DESCRIPTION SCALE XWAYLAND_SCALE [XFT_DPI]
    desktop=kwin
    scaled_kwin_start "$3" "$4" || return 1
    scaled_accessibility_bus || return 1
    # Plasma's fonts settings tell X11 programs the scale when they are to
    # apply it themselves; a bare KWin tells them nothing.
    [ -n "${5:-}" ] && scaled_x11_dpi "$5"
    row "$1" "$2"
    scaled_session_stop
}

in_gnome() { # NAME DESCRIPTION SCALE LAYOUT [settings-daemon]
    desktop=gnome
    scaled_gnome_start "$3" "$4" || return 1
    scaled_accessibility_bus || return 1
    [ "${5:-}" = settings-daemon ] && scaled_gnome_settings_daemon
    row "$1" "$2"
    scaled_session_stop
}

echo "| session (2560x1600 pixels) | X screen | Xft.dpi | X11 window | Wayland window |"
echo "|---|---|---|---|---|"
(in_kwin kwin-2 "KWin, scale 2, Xwayland as KWin has it by default" 2 default)
(in_kwin kwin-2-system "KWin, scale 2, Xwayland scaled by the system" 2 1)
(in_kwin kwin-2-self "KWin, scale 2, X11 programs apply the scale (Plasma's setting)" 2 2 192)
(in_kwin kwin-2-self-bare "KWin, scale 2, X11 programs apply the scale, nothing sets Xft.dpi" 2 2)
(in_gnome gnome-2-logical "GNOME, 200 %, fractional scaling on" 2 logical)
(in_gnome gnome-1.5-logical "GNOME, 150 %, fractional scaling on" 1.5 logical)
# mutter 47 and later only; 43 knows no xwayland-native-scaling.
if [ "$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')" -ge 47 ]; then
    (in_gnome gnome-2-native "GNOME, 200 %, fractional scaling and xwayland-native-scaling on" 2 native settings-daemon)
    (in_gnome gnome-1.5-native "GNOME, 150 %, fractional scaling and xwayland-native-scaling on" 1.5 native \
        settings-daemon)
fi
(in_gnome gnome-2-physical "GNOME, 200 %, with its settings daemon" 2 physical settings-daemon)
(in_gnome gnome-2-physical-bare "GNOME, 200 %, no settings daemon" 2 physical)
(in_gnome gnome-1-logical "GNOME, 100 %, fractional scaling on" 1 logical)
echo
echo "Sharpness: variance of the Laplacian of the help text, x 1000, and the width of the dialog's frame" \
    "in the panel's pixels." \
    "Pictures: $folder"
