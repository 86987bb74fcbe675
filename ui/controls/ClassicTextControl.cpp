// SPDX-License-Identifier: MIT
#include "controls/ClassicTextControl.h"

#include <QBrush>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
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

class TextDragBlocker : public QObject {
public:
    explicit TextDragBlocker(QPlainTextEdit *memo) : QObject(memo), m_memo(memo) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt starts a drag from a press inside the selection; with the
        // selection gone first, the press places the cursor as any other.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            QTextCursor cursor = m_memo->textCursor();
            if (press->button() == Qt::LeftButton && !(press->modifiers() & Qt::ShiftModifier)
                && cursor.hasSelection()) {
                cursor.clearSelection();
                m_memo->setTextCursor(cursor);
            }
        }
        return false;
    }

private:
    QPlainTextEdit *m_memo;
};

} // namespace

namespace ClassicTextControl {

void showSelectionOnlyWithFocus(QWidget *textControl)
{
    textControl->installEventFilter(new SelectionHider(textControl));
}

void forbidTextDrag(QPlainTextEdit *memo)
{
    memo->setAcceptDrops(false);
    memo->viewport()->setAcceptDrops(false);
    memo->viewport()->installEventFilter(new TextDragBlocker(memo));
}

} // namespace ClassicTextControl
