// SPDX-License-Identifier: MIT
#include "desktop/windows/X11Connection.h"

#if QT_CONFIG(xcb)
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

// Lends out Qt's own connection to the X server, null on other platforms, and looks up atoms by
// name with a round trip on a given connection.
xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(xcb_connection_t *connection, const char *name)
{
    // With false for only_if_exists, the server creates an atom it does not know yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}
#endif
