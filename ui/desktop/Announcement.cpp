// SPDX-License-Identifier: MIT
#include "desktop/Announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

namespace {

// Puts announcements into a control's description and gives the control its
// own description back when the focus leaves it.
class DescriptionKeeper : public QObject {
    Q_OBJECT
public:
    // The control owns its keeper as a child, so both go together and of() can find it again.
    explicit DescriptionKeeper(QWidget *control) : QObject(control), m_control(control)
    {
        control->installEventFilter(this);
    }

    static DescriptionKeeper *of(QWidget *control)
    {
        // One keeper per control: a second would save the first one's announcement as the
        // control's own description.
        auto *keeper = control->findChild<DescriptionKeeper *>(QString(), Qt::FindDirectChildrenOnly);
        return keeper ? keeper : new DescriptionKeeper(control);
    }

    void announce(const QString &text)
    {
        // Only the first announcement saves the description. With "A" as its own, announcing "1"
        // and then "2" leaves "A" in m_own, not "1".
        if (!m_announcing) {
            m_own = m_control->accessibleDescription();
            m_announcing = true;
        }
        if (m_control->accessibleDescription() == text) {
            // The same text again is a new result all the same.
            QAccessibleEvent changed(m_control, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        } else {
            m_control->setAccessibleDescription(text);
        }
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Any loss of focus counts, whatever its reason; the next announcement then saves the
        // description afresh.
        if (event->type() == QEvent::FocusOut && m_announcing) {
            m_announcing = false;
            m_control->setAccessibleDescription(m_own);
        }
        return false;
    }

private:
    QWidget *m_control;
    bool m_announcing = false;
    // Meaningful only while m_announcing is true.
    QString m_own;
};

} // namespace

void announceAtFocus(QWidget *window, const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    // With no focus, or focus in another window, the text goes to the top-level window itself.
    if (!focus || focus->window() != window->window())
        focus = window->window();
    DescriptionKeeper::of(focus)->announce(text);
}

#include "Announcement.moc"
