// SPDX-License-Identifier: MIT
#include "desktop/windows/WindowPlacement.h"

#include "desktop/windows/OnEachShow.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

int placedAlong(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Runs `action` when `window` is next exposed, and again on each move of it
// until Qt knows its frame: the window manager frames a window around its
// mapping, and Qt may learn of the frame only after the first exposure.
// Without a window manager there is no frame to learn of, and the watch
// ends when the window is hidden.
class WhenFramed : public QObject {
public:
    WhenFramed(QWidget *window, std::function<void()> action)
        : QObject(window), m_window(window), m_handle(window->windowHandle()), m_action(std::move(action))
    {
        if (m_handle)
            m_handle->installEventFilter(this);
        else
            deleteLater();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_handle || !m_action)
            return false;
        const bool shown = event->type() == QEvent::Expose && m_handle->isExposed();
        if (shown)
            m_exposed = true;
        if (event->type() == QEvent::Hide || (m_exposed && (shown || event->type() == QEvent::Move))) {
            const bool framed = !frameMargins(m_window).isNull();
            const auto action = m_action;
            if (framed || event->type() == QEvent::Hide) {
                m_action = nullptr;
                m_handle->removeEventFilter(this);
                deleteLater();
            }
            if (event->type() != QEvent::Hide)
                action();
        }
        return false;
    }

private:
    QWidget *m_window;
    QWindow *m_handle;
    std::function<void()> m_action;
    bool m_exposed = false;
};

void moveOntoScreen(QWidget *window)
{
    const QPoint place = placedOnScreen(window->frameGeometry(), window->screen()->availableGeometry());
    if (place != window->frameGeometry().topLeft())
        window->move(place);
}

void centreFrame(QWidget *window, const QRect &screen, const QMargins &margins)
{
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(screen.center());
    // The client area's place, so that no rule of the window system about
    // what a position means can shift the frame.
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window->size()));
}

} // namespace

QPoint placedOnScreen(const QRect &frame, const QRect &available)
{
    return {placedAlong(frame.x(), frame.width(), available.x(), available.width()),
            placedAlong(frame.y(), frame.height(), available.y(), available.height())};
}

void keepOnScreen(QWidget *window)
{
    // Each showing of the window gets its frame checked once the frame is known.
    onEachShow(window, [window] { new WhenFramed(window, [window] { moveOntoScreen(window); }); });
}

void centreOnScreen(QWidget *window, const QRect &screen)
{
    const bool framed = window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QMargins assumed = framed || !owner ? frameMargins(window) : frameMargins(owner);
    centreFrame(window, screen, assumed);
    if (!framed) {
        window->winId(); // the native window, to watch it being framed
        new WhenFramed(window, [window, screen, assumed] {
            const QMargins real = frameMargins(window);
            if (!real.isNull() && real != assumed)
                centreFrame(window, screen, real);
        });
    }
}
