// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

// Which of Qt's platforms the program asks for, before the application
// object opens the display. In a Wayland session that also offers X11
// through Xwayland (both WAYLAND_DISPLAY and DISPLAY set, as GNOME Shell and
// KWin set them), the program takes X11 first: there the window manager
// learns what the windows are (fixed sizes, the caption buttons each window
// has, modal dialogs) and lets the program place them, which Wayland's
// xdg-shell does not. Wayland stays the fallback when the X server cannot be
// reached. The exception is a high-density screen where the compositor would
// enlarge X11 windows as pictures (XwaylandScaling.h): there a
// blurred window weighs more than the window manager's help, and the program
// takes Wayland first, drawn at the screen's density. A platform the user
// names in QT_QPA_PLATFORM is always taken as it is; with one display only,
// Qt takes that one.
//   DISPLAY=:1, WAYLAND_DISPLAY=wayland-0                 -> "xcb;wayland"
//   the same, KWin at scale 2 scaling X11 by the system    -> "wayland;xcb"
//   the same, KWin letting X11 programs apply the scale    -> "xcb;wayland"
//   the same, GNOME at 150 % with fractional scaling       -> "wayland;xcb"
//   the same and QT_QPA_PLATFORM=xcb                       -> "" (Qt takes xcb)
//   DISPLAY=:1 only, or WAYLAND_DISPLAY=wayland-0         -> "" (Qt takes that one)
namespace PlatformChoice {

// The value for Qt's -platform option, or empty to leave the choice to Qt.
// Asks the compositor and the X server for their screens where both are
// named (WaylandOutputs.h, X11ScreenSize.h).
QByteArray preferred();

// The order of platforms where both displays are named, given how much the
// compositor enlarges X11 windows (XwaylandScaling::x11Enlargement; empty
// when unknown, which keeps X11 first).
//   2 -> "wayland;xcb", 1.5 -> "wayland;xcb", 1 -> "xcb;wayland"
QByteArray orderForX11Enlargement(std::optional<double> enlargement);

} // namespace PlatformChoice
