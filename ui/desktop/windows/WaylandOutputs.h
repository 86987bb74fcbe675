// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/windows/XwaylandScaling.h"

#include <chrono>
#include <optional>
#include <vector>

// The outputs of the Wayland compositor that WAYLAND_DISPLAY names, asked
// for before Qt opens a display: each output's mode (wl_output) and logical
// place and size (xdg-output), on a connection of its own that is closed
// again. Empty when there is no compositor to ask, when it offers no
// xdg-output, or when it has not answered within `limit`: start-up never
// waits longer for it, and never ends over it.
//   KWin at scale 2 on a 2560x1600 window:   {5120x3200, logical 0,0 2560x1600}
//   WAYLAND_DISPLAY naming no socket:        empty, at once
//   a socket whose server does not answer:   empty, after `limit`
std::optional<std::vector<XwaylandScaling::WaylandOutput>> readWaylandOutputs(std::chrono::milliseconds limit);
