// SPDX-License-Identifier: MIT
#include "desktop/accessibility/Announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QString>
#include <QWidget>

namespace {

// The notification, a child object of its window, and the label inside it.
class Notification : public QObject {
    Q_OBJECT
public:
    explicit Notification(QWidget *window) : QObject(window) {}
    // The cast holds because the constructor takes a QWidget as parent; the notification must not
    // be moved to another parent.
    QWidget *window() const { return static_cast<QWidget *>(parent()); }
    // Until the first announcement the notification is not showing.
    bool shown = false;
};

// The label that carries the announced text. Its notification owns it and the window owns that, so
// both go when the window does. It needs Q_OBJECT because the factory and findChild() tell the two
// classes apart by their meta-objects.
class NotificationText : public QObject {
    Q_OBJECT
public:
    explicit NotificationText(Notification *notification) : QObject(notification) {}
    Notification *notification() const { return static_cast<Notification *>(parent()); }
    QString text;
};

// Finds the label announce() makes together with the notification, before the first event goes
// out; the accessible objects rely on there being one.
NotificationText *textOf(const Notification *notification)
{
    return notification->findChild<NotificationText *>(QString(), Qt::FindDirectChildrenOnly);
}

// What both objects are to assistive technology: read-only, without a place
// on the screen or actions.
class PartAccessible : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QWindow *window() const override { return notification()->window()->windowHandle(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !notification()->shown;
        state.readOnly = true;
        return state;
    }

protected:
    // The way to the notification differs: it is the object itself for one subclass and the
    // label's parent for the other. window() and state() above build on it.
    virtual Notification *notification() const = 0;
};

// The middle of the chain from window to label: parent() leads up to the window's accessible
// object, child 0 down to the label. FrameAccessible lists this object among its children, so the
// links match in both directions.
class NotificationAccessible : public PartAccessible {
public:
    explicit NotificationAccessible(Notification *notification) : PartAccessible(notification) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(notification()->window());
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(textOf(notification())) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares the objects behind the interfaces, not the interface pointers.
        return child && child->object() == textOf(notification()) ? 0 : -1;
    }
    // No name: a screen reader reads the label inside.
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }

protected:
    Notification *notification() const override { return static_cast<Notification *>(object()); }
};

class NotificationTextAccessible : public PartAccessible {
public:
    explicit NotificationTextAccessible(NotificationText *text) : PartAccessible(text) {}

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(notification()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        // Read from the label at each query, so the name is that of the latest announcement.
        return kind == QAccessible::Name ? label()->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

protected:
    Notification *notification() const override { return label()->notification(); }

private:
    NotificationText *label() const { return static_cast<NotificationText *>(object()); }
};

// Compares with the names in the meta-objects, which is where Qt takes className from. The match
// is what makes each static_cast valid; other objects get null and stay with Qt's other factories.
QAccessibleInterface *notificationFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Notification::staticMetaObject.className()))
        return new NotificationAccessible(static_cast<Notification *>(object));
    if (className == QLatin1String(NotificationText::staticMetaObject.className()))
        return new NotificationTextAccessible(static_cast<NotificationText *>(object));
    return nullptr;
}

// Looks at direct children only: a dialog is a child of its parent window and may carry a
// notification of its own, which a deeper search would take for this window's.
Notification *notificationObjectOf(const QWidget *window)
{
    return window->findChild<Notification *>(QString(), Qt::FindDirectChildrenOnly);
}

void tell(QObject *object, QAccessible::Event change)
{
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void Announcement::announce(QWidget *window, const QString &text)
{
    // Any widget will do as argument; the notification belongs to its top-level window, one for
    // each.
    window = window->window();
    Notification *notification = notificationObjectOf(window);
    if (!notification) {
        // A static local runs its initialiser once, so later windows do not install the factory
        // again. It has to be in place before the first event, since without it neither object has
        // an interface.
        static const bool factoryInstalled = [] {
            QAccessible::installFactory(notificationFactory);
            return true;
        }();
        Q_UNUSED(factoryInstalled);
        notification = new Notification(window);
        new NotificationText(notification);
        // Sent only after the label exists, because childCount() answers 1 without looking.
        tell(notification, QAccessible::ObjectCreated);
    }
    NotificationText *label = textOf(notification);
    // Text and flag are set before the events, as a listener may ask for name and state as soon as
    // it hears of a change.
    label->text = text;
    notification->shown = true;
    // The name's change event carries no text in Qt 6.4, but it makes
    // assistive technology forget a name it holds.
    tell(label, QAccessible::NameChanged);
    // Sent for each announcement, even when the notification is showing already, so that the same
    // text twice is told twice.
    tell(notification, QAccessible::ObjectShow);
}

// Only looks and makes nothing, so asking for a window's children does not create a notification.
QAccessibleInterface *Announcement::notificationOf(const QWidget *window)
{
    Notification *notification = notificationObjectOf(window);
    return notification ? QAccessible::queryAccessibleInterface(notification) : nullptr;
}

#include "Announcement.moc"
