// SPDX-License-Identifier: MIT
#pragma once

class QFont;

// Sets the application font to `font` and keeps it there: the windows are
// laid out in fixed pixels for that font. A platform theme or desktop that
// replaces the application font after start-up (qt6ct does so a moment
// after the first event) is overruled at once, before anything is drawn.
void keepApplicationFont(const QFont &font);
