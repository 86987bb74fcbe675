// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The program needs a graphical display. Without one it says so in one German
// line on standard error, says how to get one, and ends with status 1.

// While it lives, Qt's fatal failure to open the display named (an X server
// or Wayland compositor that is not there) ends the program with the German
// line and status 1, instead of Qt's English text and an abort. Qt's other
// messages meanwhile are held back and passed on once the display is open,
// so the user sees the one line only. Wrap the application object's
// construction in it, where the display is opened.
class NoDisplayExit {
public:
    NoDisplayExit();
    ~NoDisplayExit();
    Q_DISABLE_COPY_MOVE(NoDisplayExit)

    // Whether the environment names a display at all: DISPLAY,
    // WAYLAND_DISPLAY or a Qt platform (QT_QPA_PLATFORM, e.g. offscreen).
    static bool displayNamed();
    // The line for an environment that names no display.
    static void reportNoDisplayNamed();
};
