// SPDX-License-Identifier: MIT
#include "FocusOnlySelection.h"

#include <QEvent>
#include <QFocusEvent>
#include <QBrush>
#include <QPalette>
#include <QWidget>

namespace {

class SelectionHider : public QObject {
public:
    explicit SelectionHider(QWidget *control) : QObject(control), m_control(control), m_focused(control->palette())
    {
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control) {
            const auto type = event->type();
            if (type == QEvent::FocusIn
                || (type == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason))
                apply();
        }
        return false;
    }

private:
    // Without the focus the selection takes the colours of the text around
    // it; with the focus the palette the control had at the start shows again.
    void apply()
    {
        const bool focused = m_control->hasFocus();
        QPalette palette = m_control->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            // Transparent, so the field's background shows whatever colour it gets.
            palette.setBrush(group, QPalette::Highlight,
                             focused ? m_focused.brush(group, QPalette::Highlight) : QBrush(Qt::transparent));
            palette.setBrush(group, QPalette::HighlightedText,
                             (focused ? m_focused : palette).brush(group, focused ? QPalette::HighlightedText : QPalette::Text));
        }
        m_control->setPalette(palette);
    }

    QWidget *m_control;
    const QPalette m_focused;
};

} // namespace

void hideSelectionWithoutFocus(QWidget *textControl)
{
    textControl->installEventFilter(new SelectionHider(textControl));
}
