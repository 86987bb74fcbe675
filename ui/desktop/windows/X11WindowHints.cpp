// SPDX-License-Identifier: MIT
#include "desktop/windows/X11WindowHints.h"

#include "desktop/windows/OnEachShow.h"

#include <QGuiApplication>
#include <QWidget>

#include <functional>

#if QT_CONFIG(xcb)
#include "desktop/windows/X11Connection.h"

#include <array>
#include <cstdint>
#endif

namespace {

#if QT_CONFIG(xcb)

// The Motif window manager hints as window managers read them: five 32-bit
// values, of which the program sets the first three.
namespace Motif {
// These two bits go into the first value and tell the window manager which of the next two,
// functions and decorations, to heed.
constexpr uint32_t HintsFunctions = 1u << 0;
constexpr uint32_t HintsDecorations = 1u << 1;
constexpr uint32_t FunctionMove = 1u << 2;
constexpr uint32_t FunctionMinimise = 1u << 3;
constexpr uint32_t FunctionClose = 1u << 5;
constexpr uint32_t DecorationBorder = 1u << 1;
constexpr uint32_t DecorationTitle = 1u << 3;
constexpr uint32_t DecorationMenu = 1u << 4;
} // namespace Motif

// `length` counts elements of `format` bits, not bytes. Replacing the old value keeps repeated
// showings from piling up data.
void changeProperty(xcb_connection_t *connection, xcb_window_t window, const char *property, xcb_atom_t type,
                    uint8_t format, uint32_t length, const void *data)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, x11Atom(connection, property), type, format,
                        length, data);
}

#endif

// Runs `change` on each showing of the window, before Qt maps it, where the
// window system is X11.
void beforeMapping(QWidget *window, std::function<void(QWidget *)> change)
{
#if QT_CONFIG(xcb)
    // The platform is checked once, at registration, so the changes themselves use x11Connection()
    // without a null check.
    if (x11Connection())
        onEachShow(window, [window, change = std::move(change)] { change(window); });
#else
    Q_UNUSED(window);
    Q_UNUSED(change);
#endif
}

} // namespace

void askForFunctions(QWidget *window, WindowFunctions functions)
{
    // `functions` is captured by value because the change runs at later showings, long after this
    // call has returned.
    beforeMapping(window, [functions](QWidget *shown) {
#if QT_CONFIG(xcb)
        using namespace Motif;
        uint32_t asked = FunctionMove;
        uint32_t decorations = DecorationBorder | DecorationTitle;
        // Move gives asked 4 and decorations 10; MoveClose gives 36 and 26; MoveMinimiseClose adds
        // 8 to asked for 44 and keeps 26.
        if (functions != WindowFunctions::Move) {
            asked |= FunctionClose;
            decorations |= DecorationMenu;
        }
        if (functions == WindowFunctions::MoveMinimiseClose)
            asked |= FunctionMinimise;
        xcb_connection_t *connection = x11Connection();
        // The last two values stay 0, and the first value sets no bit for them, so they ask for
        // nothing.
        const std::array<uint32_t, 5> hints{HintsFunctions | HintsDecorations, asked, decorations, 0, 0};
        const xcb_atom_t type = x11Atom(connection, "_MOTIF_WM_HINTS");
        // The property's type is its own atom. XCB takes format 32 as packed 32-bit values, unlike
        // Xlib, which expects an array of long.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(shown->winId()), type, type, 32,
                            uint32_t(hints.size()), hints.data());
#else
        Q_UNUSED(shown);
#endif
    });
}

void setIconName(QWidget *window, const QString &iconName)
{
    beforeMapping(window, [iconName](QWidget *shown) {
#if QT_CONFIG(xcb)
        xcb_connection_t *connection = x11Connection();
        const auto id = xcb_window_t(shown->winId());
        // Each encoding needs its own byte count: "ü" is two bytes in UTF-8 but one in Latin-1.
        const QByteArray utf8 = iconName.toUtf8();
        const QByteArray latin1 = iconName.toLatin1();
        changeProperty(connection, id, "_NET_WM_ICON_NAME", x11Atom(connection, "UTF8_STRING"), 8,
                       uint32_t(utf8.size()), utf8.constData());
        // The STRING type means Latin-1, so characters outside it are lost here and survive only
        // in the UTF-8 property.
        changeProperty(connection, id, "WM_ICON_NAME", XCB_ATOM_STRING, 8, uint32_t(latin1.size()),
                       latin1.constData());
#else
        Q_UNUSED(shown);
#endif
    });
}

void showNoIcon(QWidget *window)
{
    beforeMapping(window, [](QWidget *shown) {
#if QT_CONFIG(xcb)
        xcb_connection_t *connection = x11Connection();
        // Deleting a property that is not there is no error in X, so this can run at every
        // showing.
        xcb_delete_property(connection, xcb_window_t(shown->winId()), x11Atom(connection, "_NET_WM_ICON"));
#else
        Q_UNUSED(shown);
#endif
    });
}
