// SPDX-License-Identifier: MIT
#include "desktop/accessibility/AccessibleFrame.h"

#include "desktop/accessibility/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QWidget>

namespace {

// Gives windows of one class an accessible object with the role Window, made by a factory that Qt
// asks for interfaces. The class name kept here is set by expose() and compared by frameFactory().
// The accessible object places the window's notification behind the children Qt itself finds; its
// three child methods look it up afresh at each call, so they agree as soon as an announcement has
// made one.
QByteArray &frameClassName()
{
    static QByteArray name;
    return name;
}

// The window: its controls, and its notification (Announcement) last.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + (Announcement::notificationOf(widget()) ? 1 : 0);
    }
    QAccessibleInterface *child(int index) const override
    {
        // With three controls, index 3 is the notification, or null before the first announcement.
        if (index == QAccessibleWidget::childCount())
            return Announcement::notificationOf(widget());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child == Announcement::notificationOf(widget()))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }
};

QAccessibleInterface *frameFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || className.toLatin1() != frameClassName())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new FrameAccessible(widget) : nullptr;
}

} // namespace

void AccessibleFrame::expose(const QMetaObject &windowClass)
{
    // Only the first class counts; a later call changes nothing.
    if (!frameClassName().isEmpty())
        return;
    frameClassName() = windowClass.className();
    QAccessible::installFactory(frameFactory);
}
