// SPDX-License-Identifier: MIT
#include "desktop/windows/FocusAfterModal.h"

#include <QWidget>

#if QT_CONFIG(xcb)
#include "desktop/windows/X11Connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdlib>
#include <cstring>
#endif

namespace {

#if QT_CONFIG(xcb)

// The window that holds the X input focus, or XCB_WINDOW_NONE.
xcb_window_t inputFocus(xcb_connection_t *connection)
{
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return focus;
}

// Whether `id` is one of the program's shown top-level windows.
bool isShownTopLevel(xcb_window_t id)
{
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only windows that have their X window already: winId() would make one.
        if (window->handle() && window->isVisible() && xcb_window_t(window->winId()) == id)
            return true;
    }
    return false;
}

// Hands Qt the FocusIn that the X server sent for `window` while a modal
// dialog blocked it. Sent with an empty event mask, the event goes to the
// window's owner alone, the program itself: the window manager never sees it.
void replayFocusIn(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_focus_in_event_t focusIn{};
    focusIn.response_type = XCB_FOCUS_IN;
    focusIn.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focusIn.event = window;
    focusIn.mode = XCB_NOTIFY_MODE_NORMAL;
    // xcb_send_event sends the 32 bytes of every core event; a FocusIn uses
    // the first 12.
    std::array<char, 32> event{};
    static_assert(sizeof focusIn <= sizeof event);
    std::memcpy(event.data(), &focusIn, sizeof focusIn);
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, event.data());
    xcb_flush(connection);
}

// Qt's X11 plugin drops its focus window a moment after the window that it
// counts as focused goes, unless a FocusIn comes first: closing the dialog
// starts that countdown, and in KWin no FocusIn follows, as the X focus is on
// the main window already. Qt's own focus window says nothing here: its own
// activation request may have set it meanwhile, and the countdown still runs.
// So the FocusIn is handed over whenever the X focus is on a window of the
// program; where the window manager moves the focus itself, Qt then hears of
// it twice, which changes nothing.
void agreeWithInputFocus()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || QGuiApplication::modalWindow())
        return;
    const xcb_window_t focus = inputFocus(connection);
    if (isShownTopLevel(focus))
        replayFocusIn(connection, focus);
}

// A child of the modal window, so it goes with it; the check itself runs in
// the application's hands, as a dialog made for one exec() is gone by then.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QWidget *modal) : QObject(modal), m_modal(modal) { modal->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_modal && event->type() == QEvent::Hide && !event->spontaneous())
            QTimer::singleShot(0, qApp, &agreeWithInputFocus);
        return false;
    }

private:
    QWidget *m_modal;
};

#endif

} // namespace

namespace FocusAfterModal {

void watch(QWidget *modal)
{
#if QT_CONFIG(xcb)
    if (x11Connection())
        new HideWatcher(modal);
#else
    Q_UNUSED(modal);
#endif
}

} // namespace FocusAfterModal
