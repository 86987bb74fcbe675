// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// What the program tells an X11 window manager about its windows beyond what
// Qt says. Each function takes effect each time the window is shown, after
// Qt has created its native window and before it is mapped; on other
// platforms (Wayland, offscreen) they do nothing.

// Asks for exactly the functions move, minimise and close (_MOTIF_WM_HINTS),
// no resizing; the decorations stay border, title and window menu, so a
// window manager that follows the hints shows only the close box. Qt ties
// the functions to the caption buttons and cannot ask for minimising without
// a minimise button, nor leave out resizing.
void askForMoveMinimiseClose(QWidget *window);

// The text a task bar or icon box shows for the window (WM_ICON_NAME and
// _NET_WM_ICON_NAME), which may differ from the caption.
void setIconName(QWidget *window, const QString &iconName);

// Leaves the window without an icon of its own (_NET_WM_ICON), so that its
// caption shows none. Qt always gives every window the application's icon.
void showNoIcon(QWidget *window);
