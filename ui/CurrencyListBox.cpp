/*
 * Detects the user's selection changes by comparing the selected row before and after the base
 * class handles a mouse press, mouse move or key press, and emits the signal only if the two
 * differ. While those base handlers run, selectionCommand() turns any command that would deselect
 * a row into one that selects it.
 */
#include "CurrencyListBox.h"

CurrencyListBox::CurrencyListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int CurrencyListBox::selectedRow() const
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            return row;
    }
    return count();
}

template <typename Handler>
void CurrencyListBox::noticingChange(Handler handler)
{
    const int before = selectedRow();
    handler();
    // Pressing the row already selected emits nothing. In a list of three rows with none selected,
    // a press on row 0 compares 0 with 3 and emits.
    if (selectedRow() != before)
        Q_EMIT userChangedSelection();
}

void CurrencyListBox::mousePressEvent(QMouseEvent *event)
{
    noticingChange([&] { QListWidget::mousePressEvent(event); });
}

void CurrencyListBox::mouseMoveEvent(QMouseEvent *event)
{
    noticingChange([&] { QListWidget::mouseMoveEvent(event); });
}

void CurrencyListBox::keyPressEvent(QKeyEvent *event)
{
    noticingChange([&] { QListWidget::keyPressEvent(event); });
}

QItemSelectionModel::SelectionFlags CurrencyListBox::selectionCommand(const QModelIndex &index,
                                                                      const QEvent *event) const
{
    // Neither Ctrl+click nor a click beside the items may clear the selection.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect;
    return command;
}
