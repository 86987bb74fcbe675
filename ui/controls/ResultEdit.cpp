// SPDX-License-Identifier: MIT
#include "controls/ResultEdit.h"

#include "controls/ClassicTextControl.h"

ResultEdit::ResultEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    ClassicTextControl::showSelectionOnlyWithFocus(this);
}

void ResultEdit::showText(const QString &text)
{
    // setText, not clear(): clear() is an edit that the field's undo history
    // keeps, and the history of a read-only field only grows.
    setText(text);
    setCursorPosition(0);
}

void ResultEdit::selectAllFromStart()
{
    // Anchored at the end with the cursor at the start, which is what the
    // field scrolls to.
    const int length = int(text().size());
    setSelection(length, -length);
}
