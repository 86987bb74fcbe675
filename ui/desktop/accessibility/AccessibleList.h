// SPDX-License-Identifier: MIT
#pragma once

class QListWidget;

namespace AccessibleList {

// Lets screen readers hear the selected row of `list` whenever it holds the
// focus. Qt names the focused row to them only when the current row
// changes: not when the selection lands on the current row (Home or Space
// with no row selected, where the first row is current already), nor when
// the list gets the focus with a row selected.
void tellSelectedRow(QListWidget *list);

} // namespace AccessibleList
