// SPDX-License-Identifier: MIT
#pragma once

class QPlainTextEdit;
class QWidget;

// What Qt's text controls do differently from the classic edit and memo, put
// right for one control at a time.
namespace ClassicTextControl {

// Shows the selection of a text control only while the control has the
// focus: without the focus the selected text is drawn like the rest, though
// it stays selected (a copy still takes it). A context menu of the control
// itself keeps the highlight.
void showSelectionOnlyWithFocus(QWidget *textControl);

// No drag and drop in a memo: a press inside the selection starts a new
// selection there instead of dragging the selected text away, and nothing
// can be dropped on it.
void forbidTextDrag(QPlainTextEdit *memo);

} // namespace ClassicTextControl
