// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Once a modal window of the program has closed, Qt's active window is the
// one that has the X input focus.
//
// Why: in KWin (5.27, the program on X11 through Xwayland) a click into the
// client area of a window that a modal dialog blocks activates that window
// and gives it the X input focus. Qt's X11 plugin answers the FocusIn by
// asking for the dialog to be activated instead, which KWin leaves unheard,
// and goes on counting the dialog as focused. When the dialog then closes
// (Enter, Esc), Qt waits a moment for a FocusIn and then drops its focus
// window; but none comes, as the X focus is on the main window already and
// its request to be activated changes nothing in KWin. Qt is left without
// an active window: the main window's shortcuts (Alt+B, Alt+H, Alt+A) match
// nothing, and their letters reach the amount field as text, until the user
// clicks into the window.
//
// watch(modal): each time `modal` is hidden, as soon as the event loop runs
// again and no modal window is open, if the X input focus is on one of the
// program's shown top-level windows, Qt gets the FocusIn for it. Where the
// window manager moves the focus itself (GNOME Shell, openbox, KWin after a
// click on a dialog's button), Qt hears of it twice, which changes nothing;
// on platforms other than X11 watch() does nothing.
namespace FocusAfterModal {

void watch(QWidget *modal);

} // namespace FocusAfterModal
