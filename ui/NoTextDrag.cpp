// SPDX-License-Identifier: MIT
#include "NoTextDrag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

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

void forbidTextDrag(QPlainTextEdit *memo)
{
    memo->setAcceptDrops(false);
    memo->viewport()->setAcceptDrops(false);
    memo->viewport()->installEventFilter(new TextDragBlocker(memo));
}
