// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// What the program tells an X11 window manager about its windows beyond what
// Qt says. Each function takes effect each time the window is shown, after
// Qt has created its native window and before it is mapped; on other
// platforms (Wayland, offscreen) they do nothing.

// The functions a window offers through its window manager. Every window of
// the program has a fixed size, so none offers resizing or maximising.
enum class WindowFunctions {
    Move,              // a caption only: no window menu, no close box
    MoveClose,         // window menu and close box
    MoveMinimiseClose, // the same, and minimising from the task bar
};

// Asks for exactly `functions` (_MOTIF_WM_HINTS), with the decorations
// border and title, and the window menu where the window can be closed; a
// window manager that follows the hints shows no minimise or maximise button.
// Qt ties the functions to the caption buttons: it cannot ask for minimising
// without a minimise button, and asks for resizing in every dialog.
void askForFunctions(QWidget *window, WindowFunctions functions);

// The text a task bar or icon box shows for the window (WM_ICON_NAME and
// _NET_WM_ICON_NAME), which may differ from the caption.
void setIconName(QWidget *window, const QString &iconName);

// Leaves the window without an icon of its own (_NET_WM_ICON), so that its
// caption shows none. Qt always gives every window the application's icon.
void showNoIcon(QWidget *window);
