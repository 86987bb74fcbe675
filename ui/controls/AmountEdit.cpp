// SPDX-License-Identifier: MIT
#include "controls/AmountEdit.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace {

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// QLineEdit inserts pasted text as it is, line breaks and all. Inserted text
// ends at the cursor, so what lies between the first break and the cursor is
// what the classic edit never takes in.
class FirstLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        const auto found = std::find_if(input.cbegin(), input.cend(), isLineBreak);
        if (found != input.cend()) {
            const qsizetype lineBreak = found - input.cbegin();
            const qsizetype end = qMax(qsizetype(position), lineBreak);
            qsizetype cut = end;
            // The rest of the inserted text up to the cursor, and any break
            // the cursor stops at.
            while (cut < input.size() && isLineBreak(input.at(cut)))
                ++cut;
            input.remove(lineBreak, cut - lineBreak);
            position = int(lineBreak);
        }
        return Acceptable;
    }
};

bool isTyping(const QKeyEvent *event)
{
    return !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier));
}

} // namespace

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new FirstLineValidator(this));
    setAcceptDrops(false);
    // Only the merging is set, so the rest of the font still comes from the window.
    QFont ownFontOnly;
    ownFontOnly.setStyleStrategy(QFont::NoFontMerging);
    setFont(ownFontOnly);
    connect(this, &QLineEdit::textChanged, this, &AmountEdit::noteProgramText);
}

bool AmountEdit::event(QEvent *event)
{
    const QString before = text();
    const int cursorBefore = cursorPosition();
    const bool typing = event->type() == QEvent::KeyPress && isTyping(static_cast<QKeyEvent *>(event));
    bool handled = false;
    {
        const QScopedValueRollback inEvent(m_eventDepth, m_eventDepth + 1);
        handled = QLineEdit::event(event);
    }
    if (m_eventDepth == 0 && text() != before)
        noteEdit(before, cursorBefore, typing);
    // Not while an input method composes: emptying the history resets it.
    if (m_eventDepth == 0 && event->type() != QEvent::InputMethod)
        forgetLineEditHistory();
    return handled;
}

void AmountEdit::noteEdit(const QString &before, int cursorBefore, bool typing)
{
    const bool continuesRun = typing && m_typingRun && cursorBefore == m_runCursor;
    if (!continuesRun) {
        m_undoText = before;
        m_undoAvailable = true;
    }
    m_typingRun = typing;
    m_runCursor = cursorPosition();
}

void AmountEdit::noteProgramText()
{
    if (m_eventDepth > 0)
        return;
    m_undoAvailable = false;
    m_typingRun = false;
    m_undoText.clear();
}

void AmountEdit::undoLastEdit()
{
    if (!m_undoAvailable)
        return;
    const QString now = text();
    {
        // The swap is itself the edit that a second undo takes back.
        const QScopedValueRollback inEdit(m_eventDepth, m_eventDepth + 1);
        setText(m_undoText);
    }
    m_undoText = now;
    m_typingRun = false;
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undoLastEdit();
        event->accept();
        return;
    }
    // The classic edit has no redo; a second undo does its work.
    if (event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Qt's menu starts with its undo and redo, which work on the history
    // this field does not keep.
    const QList<QAction *> actions = menu->actions();
    if (actions.size() > 2) {
        QAction *undo = actions.at(0);
        disconnect(undo, &QAction::triggered, nullptr, nullptr);
        undo->setEnabled(m_undoAvailable && !isReadOnly());
        connect(undo, &QAction::triggered, this, &AmountEdit::undoLastEdit);
        menu->removeAction(actions.at(1));
    }
    // Modal, so that what the menu does happens inside this event and is
    // noted as an edit.
    menu->exec(event->globalPos());
    event->accept();
}

void AmountEdit::forgetLineEditHistory()
{
    if (!isUndoAvailable() && !isRedoAvailable())
        return;
    const QSignalBlocker quiet(this);
    const QScopedValueRollback inEdit(m_eventDepth, m_eventDepth + 1);
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = int(selectedText().size());
    // setText() with the same text empties the history and nothing else that
    // shows, once cursor and selection are back.
    setText(text());
    if (selectionLength > 0) {
        if (cursor == selectionStart)
            setSelection(selectionStart + selectionLength, -selectionLength);
        else
            setSelection(selectionStart, selectionLength);
    } else {
        setCursorPosition(cursor);
    }
}
