// SPDX-License-Identifier: MIT
#pragma once

class QPlainTextEdit;

// The classic memo has no drag and drop: a press inside the selection starts
// a new selection there instead of dragging the selected text away, and
// nothing can be dropped on it.
void forbidTextDrag(QPlainTextEdit *memo);
