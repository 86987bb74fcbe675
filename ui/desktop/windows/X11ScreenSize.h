// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/windows/XwaylandScaling.h"

#include <optional>

// The size of the X screen that DISPLAY names (its root window), on a
// connection of its own that is closed again; empty when it cannot be
// opened. Qt opens the same display right after, so this adds no wait that
// Qt would not have.
//   Xwayland of KWin at scale 2, scaled by the system: 2560x1600 for a
//   5120x3200 output; DISPLAY naming no server: empty
std::optional<XwaylandScaling::ScreenSize> readX11ScreenSize();
