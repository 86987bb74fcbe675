// SPDX-License-Identifier: MIT
#pragma once

struct QMetaObject;

namespace AccessibleLineEdit {

// Gives every line edit of the class `editClass` an accessible text of the
// program's own, to be called before the first such edit is made. Qt 6.4's
// own reports the text attributes at each offset as an empty run there, and
// a screen reader that reads a field whole by its attribute runs loses the
// last character: Orca reads "100" as "10". This one reports the whole text
// as one run without attributes and is otherwise what Qt's is, except that
// assistive technology cannot change the text of a read-only edit.
void expose(const QMetaObject &editClass);

} // namespace AccessibleLineEdit
