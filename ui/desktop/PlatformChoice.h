// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Which of Qt's platforms the program asks for, before the application
// object opens the display. In a Wayland session that also offers X11
// through Xwayland (both WAYLAND_DISPLAY and DISPLAY set, as GNOME Shell and
// KWin set them), the program takes X11 first: there the window manager
// learns what the windows are (fixed sizes, the caption buttons each window
// has, modal dialogs) and lets the program place them, which Wayland's
// xdg-shell does not. Wayland stays the fallback when the X server cannot be
// reached. A platform the user names in QT_QPA_PLATFORM is always taken as
// it is; with one display only, Qt takes that one.
//   DISPLAY=:1, WAYLAND_DISPLAY=wayland-0           -> "xcb;wayland"
//   the same and QT_QPA_PLATFORM=wayland            -> "" (Qt takes wayland)
//   DISPLAY=:1 only, or WAYLAND_DISPLAY=wayland-0   -> "" (Qt takes that one)
namespace PlatformChoice {

// The value for Qt's -platform option, or empty to leave the choice to Qt.
QByteArray preferred();

} // namespace PlatformChoice
