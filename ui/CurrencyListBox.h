#pragma once

#include <QListWidget>

// A single-selection list that tells the user's changes of selection apart
// from the program's: userChangedSelection() follows a click, a drag or a key
// that moved the selection, never setCurrentRow() and the like. The user
// cannot remove the selection, only move it.
class CurrencyListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CurrencyListBox(QWidget *parent = nullptr);

    // The first selected row, or count() when none is selected.
    int selectedRow() const;

Q_SIGNALS:
    void userChangedSelection();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    template <typename Handler>
    void noticingChange(Handler handler);
};
