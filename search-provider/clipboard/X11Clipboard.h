// SPDX-License-Identifier: MIT
#pragma once

class TextLines;

// The X11 clipboard through Qt: X lets any client own a selection, also one
// without a window on the screen.
namespace X11Clipboard {

enum class Outcome {
    Unavailable, // no DISPLAY, or the server cannot be reached
    Served,      // the texts were served until another program took over
};

// As WaylandClipboard::serve, on the X display that DISPLAY names.
Outcome serve(TextLines &texts, char *programName);

} // namespace X11Clipboard
