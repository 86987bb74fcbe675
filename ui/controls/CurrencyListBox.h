// SPDX-License-Identifier: MIT
#pragma once

#include <QListWidget>

// A single-selection list that tells the user's changes of selection apart
// from the program's. Every change of the selected row is the user's, made
// by mouse, keyboard or assistive technology (a screen reader selects rows
// through the list's accessible table and its items' actions, with no input
// event at all), unless the program made it through setSelectedRow().
// The user cannot remove the selection, only move it.
class CurrencyListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CurrencyListBox(QWidget *parent = nullptr);

    // The first selected row, or count() when none is selected.
    int selectedRow() const;
    // The program's own choice of row: selects `row` (none for a row outside
    // the list) and emits no userChangedSelection().
    void setSelectedRow(int row);

Q_SIGNALS:
    void userChangedSelection();

protected:
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    void noticeSelection();
    void keepSelectionIfRemoved();

    static constexpr int NoRow = -1;
    // The row the program or the user chose last.
    int m_chosenRow = NoRow;
    bool m_programChoosing = false;
    bool m_removalCheckPending = false;
};
