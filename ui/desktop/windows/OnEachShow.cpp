// SPDX-License-Identifier: MIT
#include "desktop/windows/OnEachShow.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

// A child of the window, so it goes with it.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget *window, std::function<void()> action)
        : QObject(window), m_window(window), m_action(std::move(action))
    {
        // An event filter sees the show event before the window itself does, so the action runs
        // first.
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous())
            m_action();
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_action;
};

} // namespace

void onEachShow(QWidget *window, std::function<void()> action)
{
    // The window owns the watcher as its parent. A second call for the same window adds another
    // watcher, and both actions then run.
    new ShowWatcher(window, std::move(action));
}
