// SPDX-License-Identifier: MIT
#include "controls/CurrencyListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Only the left button selects; the right and middle buttons leave the list
// as it is, as in the classic list box.
bool selectsRows(const QMouseEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        return event->buttons() == Qt::NoButton || (event->buttons() & Qt::LeftButton);
    return event->button() == Qt::LeftButton;
}

bool movesTowardsTheTop(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Up || event->key() == Qt::Key_Home || event->key() == Qt::Key_PageUp;
}

} // namespace

CurrencyListBox::CurrencyListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // The model may be replaced with the items, so the connection follows it.
    connect(this, &QListWidget::itemSelectionChanged, this, &CurrencyListBox::noticeSelection);
}

int CurrencyListBox::selectedRow() const
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            return row;
    }
    return count();
}

void CurrencyListBox::setSelectedRow(int row)
{
    const QScopedValueRollback programChoosing(m_programChoosing, true);
    if (row >= 0 && row < count())
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
    m_chosenRow = selectedRow() < count() ? selectedRow() : NoRow;
}

void CurrencyListBox::noticeSelection()
{
    if (m_programChoosing)
        return;
    const int row = selectedRow();
    if (row == count()) {
        // Assistive technology selects a row by clearing the selection and
        // then selecting the row; only a removal that stays is undone.
        if (!m_removalCheckPending) {
            m_removalCheckPending = true;
            QTimer::singleShot(0, this, &CurrencyListBox::keepSelectionIfRemoved);
        }
        return;
    }
    if (row == m_chosenRow)
        return;
    m_chosenRow = row;
    Q_EMIT userChangedSelection();
}

void CurrencyListBox::keepSelectionIfRemoved()
{
    m_removalCheckPending = false;
    if (selectedRow() == count() && m_chosenRow != NoRow)
        setSelectedRow(m_chosenRow);
}

bool CurrencyListBox::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!selectsRows(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QListWidget::viewportEvent(event);
}

void CurrencyListBox::keyPressEvent(QKeyEvent *event)
{
    // With no row selected the current row is already the first, so Qt sees
    // no move; the classic list box selects the first row.
    if (selectedRow() == count() && count() > 0 && movesTowardsTheTop(event)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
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
