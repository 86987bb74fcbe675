// SPDX-License-Identifier: MIT
#pragma once

class TextLines;

// The clipboard of a Wayland session through the compositor's data-control
// protocol, which lets a program without a window own the selection: KWin
// (since Plasma 5.18), wlroots compositors and others offer it as
// zwlr_data_control_manager_v1 or, newer, ext_data_control_manager_v1.
// GNOME's mutter offers neither.
namespace WaylandClipboard {

enum class Outcome {
    Unavailable, // no Wayland display, or no data-control protocol on it
    Served,      // the texts were served until another program took over
    Failed,      // the connection broke
};

// Serves the newest text from `texts` until another program takes the
// clipboard over and `texts` has ended; says "lost" on standard output each
// time another program takes it over.
Outcome serve(TextLines &texts);

} // namespace WaylandClipboard
