// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

using Clock = std::chrono::steady_clock;

// Watches the X display for the first top-level window of a process and the
// first drawing into it. Create it before the process starts, so nothing the
// process does on the display can be missed.
//
// The first drawing is seen through a Damage object on the root window: with
// no compositing manager, every window draws into the root's pixels, and a
// window that leaves its background to the client (as Qt's do) gets no
// drawing of the server's own when it is mapped. So the first damage inside
// the window after its MapNotify is the client's first painted frame.
class FirstPaintWatcher {
public:
    // Opens $DISPLAY; throws std::runtime_error without a display or Damage.
    FirstPaintWatcher();
    ~FirstPaintWatcher();
    FirstPaintWatcher(const FirstPaintWatcher &) = delete;
    FirstPaintWatcher &operator=(const FirstPaintWatcher &) = delete;

    struct PaintedWindow {
        unsigned long id = 0;
        std::string title;
        int width = 0;
        int height = 0;
        Clock::time_point mapped;
        Clock::time_point painted;
    };

    // Waits until a top-level window whose _NET_WM_PID is `pid` is mapped and
    // drawn into. Gives up at `deadline` or when `processGone` says the
    // process has ended.
    std::optional<PaintedWindow> waitForFirstPaint(pid_t pid, Clock::time_point deadline,
                                                   const std::function<bool()> &processGone);

    // Prints each damage rectangle on stderr, for checking what counts as a paint.
    void setVerbose(bool verbose) { m_verbose = verbose; }

private:
    struct Private;
    Private *d;
    bool m_verbose = false;
};
