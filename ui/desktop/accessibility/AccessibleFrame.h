// SPDX-License-Identifier: MIT
#pragma once

struct QMetaObject;

namespace AccessibleFrame {

// Screen readers see a top-level QWidget as a mere filler, not as a window
// they can name and move to; this makes every window of the class
// `windowClass` a frame, with its title as name. To be called before the
// first such window is built: Qt 6.8 asks for a window's accessible object
// while its controls are made and keeps the first answer for good.
void expose(const QMetaObject &windowClass);

} // namespace AccessibleFrame
