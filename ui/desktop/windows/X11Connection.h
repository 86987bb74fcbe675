// SPDX-License-Identifier: MIT
#pragma once

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

// The program's X server connection, for what the desktop glue says to the
// X server beyond Qt (X11WindowHints.h, FocusAfterModal.h).

// Qt's connection where the program runs on X11, else nullptr (Wayland,
// offscreen).
xcb_connection_t *x11Connection();

// The atom of `name` on `connection`, made if the server has none yet;
// XCB_ATOM_NONE where the server does not answer.
xcb_atom_t x11Atom(xcb_connection_t *connection, const char *name);
#endif
