// SPDX-License-Identifier: MIT
#include "desktop/accessibility/AccessibleList.h"

#include <QAccessible>
#include <QEvent>
#include <QListWidget>
#include <QMetaObject>

namespace {

// Tells screen readers that `row` of `list` has the focus, as Qt does when
// the current row changes.
void tellFocusedRow(QListWidget *list, int row)
{
    if (!QAccessible::isActive() || !list->hasFocus() || row < 0 || row >= list->count())
        return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

int selectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

class SelectedRowTeller : public QObject {
public:
    explicit SelectedRowTeller(QListWidget *list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
        // The selection changes before the current row does: a selection on
        // the current row is one the current row will not follow.
        connect(list, &QListWidget::itemSelectionChanged, this, [list] {
            const int row = selectedRow(list);
            if (row >= 0 && row == list->currentRow())
                tellFocusedRow(list, row);
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt names the list itself once the focus has moved, after this
        // event; the selected row follows.
        if (event->type() == QEvent::FocusIn && QAccessible::isActive() && selectedRow(m_list) >= 0) {
            QMetaObject::invokeMethod(
                this, [this] { tellFocusedRow(m_list, selectedRow(m_list)); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QListWidget *m_list;
};

} // namespace

void AccessibleList::tellSelectedRow(QListWidget *list)
{
    new SelectedRowTeller(list);
}
