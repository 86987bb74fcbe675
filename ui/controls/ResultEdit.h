// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// The read-only result field. A result longer than the field shows its
// beginning, where the classic edit puts the caret; the selection shows only
// while the field has the focus; it takes no drops.
class ResultEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ResultEdit(QWidget *parent = nullptr);

    // Shows `text` from its first character.
    void showText(const QString &text);
    // Selects the whole text and keeps its beginning in view.
    void selectAllFromStart();
};
