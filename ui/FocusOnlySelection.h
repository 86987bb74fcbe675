// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows the selection of a text control only while the control has the
// focus, as the classic edit and memo do: without the focus the selected
// text is drawn like the rest, though it stays selected (a copy still takes
// it). A context menu of the control itself keeps the highlight.
void hideSelectionWithoutFocus(QWidget *textControl);
