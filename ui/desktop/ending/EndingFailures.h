// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

// Failures after which the program cannot go on. Each ends it with one German
// line on standard error and status 1, instead of Qt's or GLib's English
// text, an abort with a core dump, or a start-up that waits for ever:
// - too few file descriptors left to start (ulimit -n): GLib's event loop
//   would abort for want of a pipe, or Qt would blame the display;
// - the connection to the X server or Wayland compositor broke (it ended):
//   Qt would print its English line and exit;
// - a thread cannot be started (too little memory, ulimit -v): start-up would
//   wait for ever for the thread that talks to the session bus;
// - too little address space to start (ulimit -v): Qt would draw into images
//   it failed to allocate and crash;
// - memory runs out (ulimit -v): std::bad_alloc would go through Qt, which
//   is not written for it, and end in an abort or a crash.
namespace EndingFailures {

// How many descriptors the program needs free at start: what a running
// window holds on Wayland (13: display, session and accessibility buses,
// event loop wake-ups), with room for the files it opens and closes.
inline constexpr int NeededFileDescriptors = 16;

// Whether that many descriptors can still be opened; says so and returns
// false when not. Call first thing in main().
bool enoughFileDescriptors();

// The address space the program needs: it starts with 110 MiB on X11, and
// below that Qt runs out while it paints the window.
inline constexpr long NeededAddressSpaceMiB = 128;

// Whether the limit on the address space (ulimit -v), if any, leaves that
// much; says so and returns false when not. Call first thing in main().
bool enoughAddressSpace();

// Watches Qt's messages for the whole run; passes all others on.
void watchMessages();

// Makes a failed allocation of operator new end the program with its line.
// Call first thing in main().
void watchMemory();

// Ends the program with the line for memory run out, allocating nothing:
// for a std::bad_alloc caught, from Qt's own allocations as well.
[[noreturn]] void endForWantOfMemory() noexcept;

// Ends the program when `text` is one of the ending failures above; returns
// otherwise. For a message handler that holds messages back for a while.
void endIfEnding(const QString &text);

// Ends the program at once with "sorvani: " + `line` on standard error and
// status 1, without exit()'s clean-up, which would wait for a display or
// threads that are gone, or run on a half set-up Qt.
[[noreturn]] void endWith(const QString &line);

// The variables that name the display, as NAME=value, for such a line:
//   DISPLAY=:1, WAYLAND_DISPLAY=wayland-0 -> "DISPLAY=:1, WAYLAND_DISPLAY=wayland-0"
QString namedDisplay();

} // namespace EndingFailures
