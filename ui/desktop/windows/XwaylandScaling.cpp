// SPDX-License-Identifier: MIT
#include "desktop/windows/XwaylandScaling.h"

#include <algorithm>
#include <climits>

namespace XwaylandScaling {

namespace {

// A logical size rounds to whole pixels: 2560 / 1.5 is 1706.67, and mutter
// picks the nearest scale that gives whole sizes (1704 at 1.502). A factor
// this close to 1 is rounding, not scaling.
constexpr double kRoundingTolerance = 0.01;

} // namespace

std::optional<double> x11Enlargement(std::span<const WaylandOutput> outputs, ScreenSize xScreen)
{
    if (outputs.empty() || xScreen.width <= 0 || xScreen.height <= 0)
        return std::nullopt;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    double panelPerLogical = 0;
    for (const WaylandOutput &output : outputs) {
        if (output.modeWidth <= 0 || output.modeHeight <= 0 || output.logicalWidth <= 0
            || output.logicalHeight <= 0)
            return std::nullopt;
        // The mode is given as the panel is built; the logical size as it
        // stands after the turn.
        const int shownWidth = output.quarterTurned ? output.modeHeight : output.modeWidth;
        const int shownHeight = output.quarterTurned ? output.modeWidth : output.modeHeight;
        panelPerLogical = std::max({panelPerLogical, double(shownWidth) / output.logicalWidth,
                                    double(shownHeight) / output.logicalHeight});
        left = std::min(left, output.logicalX);
        top = std::min(top, output.logicalY);
        right = std::max(right, output.logicalX + output.logicalWidth);
        bottom = std::max(bottom, output.logicalY + output.logicalHeight);
    }
    // Xwayland's root window spans the outputs' layout, in logical pixels
    // or in the compositor's Xwayland scale times as many.
    const double xPerLogical
        = std::min(double(xScreen.width) / (right - left), double(xScreen.height) / (bottom - top));
    return panelPerLogical / xPerLogical;
}

bool blurs(std::optional<double> enlargement)
{
    return enlargement && *enlargement > 1 + kRoundingTolerance;
}

} // namespace XwaylandScaling
