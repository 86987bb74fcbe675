// SPDX-License-Identifier: MIT
#include "desktop/AccessibleFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QWidget>

namespace {

// Empty until expose() stores a class name; frameFactory() compares against the same string.
QByteArray &frameClassName()
{
    static QByteArray name;
    return name;
}

QAccessibleInterface *frameFactory(const QString &className, QObject *object)
{
    // Null leaves the object to Qt's other factories and defaults; a child widget of the recorded
    // class gets it too.
    if (!object || !object->isWidgetType() || className.toLatin1() != frameClassName())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void AccessibleFrame::expose(const QWidget *window)
{
    // The first call fixes the class and installs the factory once.
    if (!frameClassName().isEmpty())
        return;
    frameClassName() = window->metaObject()->className();
    QAccessible::installFactory(frameFactory);
}
