#include "Unit3.h"

#include "ImageLoader.h"
#include "SorvaniStyle.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

THilfe *Hilfe = nullptr;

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
    setFixedSize(size());
    move(DesignedPosition);
    setFont(SorvaniStyle::windowFont());

    SorvaniStyle::setColour(this, QPalette::Window, SorvaniStyle::buttonFaceColour());
    SorvaniStyle::setColour(ui.Memo1, QPalette::Base, SorvaniStyle::menuColour());

    ui.BitBtn1->setIcon(twoCellIcon(ButtonImage::Ok));
    ui.BitBtn1->setIconSize(QSize(ButtonImage::StandardCellSize, ButtonImage::StandardCellSize));
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // A read-only QPlainTextEdit passes Enter on to the dialog, which would
    // press the OK button; the memo keeps it instead, as a multi-line edit does.
    ui.Memo1->installEventFilter(this);
}

void THilfe::showEvent(QShowEvent *event)
{
    // Every showing starts on the OK button, wherever the focus was when the
    // dialog was last closed.
    ui.BitBtn1->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void THilfe::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Esc presses nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void THilfe::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        done(CloseRequestResult);
    event->accept();
}

bool THilfe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.Memo1 && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
