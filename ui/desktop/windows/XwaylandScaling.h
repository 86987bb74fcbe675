// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>

// How much a Wayland compositor enlarges an X11 window when it shows it. On a
// high-density screen (an output scale above 1) the compositor draws in
// logical pixels, each of them several of the panel's pixels. Xwayland's
// screen is either in those logical pixels, and then every X11 window is
// drawn at the size of a low-density screen and scaled up as a picture,
// blurred; or in the panel's pixels, and then the window is as sharp as a
// native one, given the program knows the scale (Xft.dpi), which Qt reads.
// Which of the two a session does depends on the compositor and a setting
// (measured in docs/desktops.md):
//   KWin, scale 2, Xwayland "scaled by the system" (KWin 5.27's default):
//     output 5120x3200 pixels, logical 2560x1600, X screen 2560x1600 -> 2
//   KWin, scale 2, "apply scaling themselves" (KWin 6.3's default):
//     output 5120x3200, logical 2560x1600, X screen 5120x3200          -> 1
//   GNOME 43, 200 %, fractional scaling on (scale-monitor-framebuffer):
//     output 2560x1600, logical 1280x800, X screen 1280x800            -> 2
//   GNOME 43, 150 %, fractional scaling on:
//     output 2560x1600, logical 1704x1065, X screen 1704x1065          -> 1.5
//   GNOME 43, 200 %, fractional scaling off (mutter's layout is in the
//     panel's pixels): output 2560x1600, logical 2560x1600, X 2560x1600 -> 1
//   GNOME 48, 150 %, fractional and xwayland-native-scaling on (Xwayland at
//     the next whole scale, reduced by mutter): output 2560x1600, logical
//     1704x1065, X screen 3408x2130                                     -> 0.75
namespace XwaylandScaling {

// An output as a Wayland client learns it: its current mode in the panel's
// pixels (wl_output), turned a quarter or not (its transform), and its place
// and size in the compositor's logical pixels (xdg-output).
struct WaylandOutput {
    int modeWidth = 0;
    int modeHeight = 0;
    bool quarterTurned = false;
    int logicalX = 0;
    int logicalY = 0;
    int logicalWidth = 0;
    int logicalHeight = 0;
};

// The size of the X server's screen (its root window) in X's pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The factor by which the compositor enlarges an X11 window on the output
// that enlarges most: its panel's pixels per logical pixel, divided by X's
// pixels per logical pixel (the X screen against the outputs' logical
// layout). Empty when the facts do not allow an answer: no outputs, an
// output without a mode or a logical size, an empty X screen.
//   one output 2560x1600 at logical 1280x800, X screen 1280x800 -> 2
//   the same with X screen 2560x1600                            -> 1
std::optional<double> x11Enlargement(std::span<const WaylandOutput> outputs, ScreenSize xScreen);

// Whether an enlargement blurs: more than the rounding of a logical size
// (1704 logical pixels for 2560 at 150 % are 1.502) can account for.
//   2 -> true, 1.5 -> true, 1 -> false, 0.5 (shrunk) -> false, empty -> false
bool blurs(std::optional<double> enlargement);

} // namespace XwaylandScaling
