// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace AccessibleFrame {

// Screen readers see a top-level QWidget as a mere filler, not as a window
// they can name and move to; this makes `window` (and any other instance of
// its class) a frame, with its title as name.
void expose(const QWidget *window);

} // namespace AccessibleFrame
