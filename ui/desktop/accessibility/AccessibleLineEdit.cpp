// SPDX-License-Identifier: MIT
#include "desktop/accessibility/AccessibleLineEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QMetaObject>
#include <QVariant>

namespace {

// A line edit as Qt's own accessible object presents it, through the edit's
// public interface, with the attribute runs put right.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // Qt reaches the text and editing interfaces through this cast alone. Each static_cast moves
    // the pointer to that base within the object, which a bare `this` returned as void * would not
    // do.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Tries three sources in turn: the shown text for Value, then the base class, then, for a
    // Description still empty, the placeholder. An accessible description set on the edit
    // therefore wins over its placeholder.
    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Value)
            text = shownText();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = edit()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value) {
            if (!edit()->isReadOnly())
                edit()->setText(text);
            // Returns for a read-only edit too, so the refused value does not reach the base
            // class.
            return;
        }
        QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        // NoEcho and PasswordEchoOnEdit count as password edits here, as Password does.
        if (edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // A line edit has at most one selection, so index 0 is the only one with a range;
        // otherwise both offsets stay 0.
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // With room for a single selection, adding one replaces the one there is.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // QLineEdit wants a length, not an end: 2 to 5 becomes setSelection(2, 3).
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    // The end is exclusive: 1 to 3 of "100" gives "00". In an echo mode other than Normal the
    // answer is empty, not stars.
    QString text(int start, int end) const override
    {
        if (start > end || edit()->echoMode() != QLineEdit::Normal)
            return QString();
        return edit()->text().mid(start, end - start);
    }
    // Counts UTF-16 units, as the offsets in this class do; a character outside the basic plane
    // counts as two.
    int characterCount() const override { return int(edit()->text().size()); }

    // The base class finds the boundaries through text() and characterCount(). This method and its
    // two siblings only answer for hidden text first and turn -2 into the caret's offset.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        if (!readable(start, end))
            return QString();
        return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        if (!readable(start, end))
            return QString();
        return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        if (!readable(start, end))
            return QString();
        return QAccessibleTextInterface::textAtOffset(resolved(offset), boundary, start, end);
    }

    QRect characterRect(int offset) const override
    {
        const QString all = edit()->text();
        // The end offset is valid for the caret but has no character, so it gets an empty
        // rectangle, as in an empty edit.
        if (offset < 0 || offset >= all.size() || edit()->echoMode() != QLineEdit::Normal)
            return QRect();
        // The caret, in the middle of the rectangle that input methods are
        // given for it, places the text; the characters' advances place each
        // character from there.
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Going from the caret takes in how far the edit has scrolled. With a caret at x 20 and 2
        // wide, the cursor at 3 and characters 7 wide, offset 1 lies at 20 + 1 + 7 - 21 = 7.
        const int x = caret.x() + caret.width() / 2 + metrics.horizontalAdvance(all.left(offset))
            - metrics.horizontalAdvance(all.left(edit()->cursorPosition()));
        QRect rect(x, caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
        // The caret's rectangle is in the edit's coordinates, while assistive technology is given
        // screen coordinates.
        rect.moveTopLeft(edit()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The edit scrolls to keep its caret in view, so the caret visits the end first and the
        // start last. The start is then sure to be visible, and the caret stays there.
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    // A line edit has no text attributes: every offset, the end where the
    // caret may sit included, lies in one run without any that spans the
    // whole text.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    // An insertion replaces an empty range: "5" at offset 1 turns "100" into "1500".
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        // Deleting and inserting both come through here, so this one check covers them as well.
        if (edit()->isReadOnly())
            return;
        // setText() also clears the undo history and puts the caret at the end, wherever the
        // change was made.
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // What a sighted user sees: Password and PasswordEchoOnEdit give one star for each UTF-16
    // unit, so four letters read "****".
    QString shownText() const
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal:
            return edit()->text();
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(edit()->text().size(), QLatin1Char('*'));
        }
    }
    // Whether the text may be read out by offsets. If not, it sets both offsets to -1, so that the
    // caller can return at once with no range.
    bool readable(int *start, int *end) const
    {
        if (edit()->echoMode() == QLineEdit::Normal)
            return true;
        *start = *end = -1;
        return false;
    }
    // -2 asks for the caret's offset.
    int resolved(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// The classes exposed so far. lineEditFactory() looks them up, and expose() also takes an empty
// list as the sign that the factory is not installed yet.
QList<QByteArray> &editClassNames()
{
    static QList<QByteArray> names;
    return names;
}

// Qt asks with the object's own class name first and then with those of its base classes, so an
// edit derived from a listed class is matched too. Null hands the question on to Qt's other
// factories.
QAccessibleInterface *lineEditFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || !editClassNames().contains(className.toLatin1()))
        return nullptr;
    auto *edit = qobject_cast<QLineEdit *>(object);
    return edit ? new EditAccessible(edit) : nullptr;
}

} // namespace

void AccessibleLineEdit::expose(const QMetaObject &editClass)
{
    const QByteArray name = editClass.className();
    if (editClassNames().contains(name))
        return;
    // Must come before the append: the list is empty only on the first call, so the factory is
    // installed once for however many classes.
    if (editClassNames().isEmpty())
        QAccessible::installFactory(lineEditFactory);
    editClassNames().append(name);
}
