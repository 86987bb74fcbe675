// SPDX-License-Identifier: MIT
#include "Unit3.h"

#include "controls/ClassicTextControl.h"
#include "look/Pictures.h"
#include "look/WindowLook.h"

#include <QKeyEvent>

QPointer<THilfe> Hilfe;

namespace {

constexpr QPoint DesignedPosition(381, 245);

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

THilfe::THilfe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    ui.setupUi(this);
    DialogSetUp::apply(this, ui.BitBtn1, DialogSetUp::Escape::DoesNothing);
    move(DesignedPosition);
    WindowLook::setColour(ui.Memo1, QPalette::Base, WindowLook::menuColour());

    ui.BitBtn1->setIcon(twoCellIcon(ButtonImage::Ok));
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // A read-only QPlainTextEdit passes Enter on to the dialog, which would
    // press the OK button; the memo keeps it instead, as a multi-line edit does.
    ui.Memo1->installEventFilter(this);
    ClassicTextControl::forbidTextDrag(ui.Memo1);
    ClassicTextControl::showSelectionOnlyWithFocus(ui.Memo1);
}

bool THilfe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.Memo1 && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
