// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "AmountWarning.h"
#include "ConvertAmount.h"
#include "HandlerFunnel.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Version.h"
#include "desktop/accessibility/AccessibleFrame.h"
#include "desktop/accessibility/AccessibleLineEdit.h"
#include "desktop/accessibility/AccessibleList.h"
#include "desktop/accessibility/Announcement.h"
#include "desktop/windows/WindowPlacement.h"
#include "desktop/windows/X11WindowHints.h"
#include "look/PixelArt.h"
#include "look/Pictures.h"
#include "look/WindowLook.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

QPointer<THaldovik> Haldovik;

FloatingPointOverflow::FloatingPointOverflow() : std::runtime_error(std::string(sorvani::OverflowText)) {}

namespace {

constexpr int FlagSize = 32;
constexpr int ItemHeight = 13;

void fillCurrencyList(QListWidget *list)
{
    for (std::string_view name : sorvani::CurrencyNames) {
        auto *item = new QListWidgetItem(QString::fromUtf8(name), list);
        item->setSizeHint(QSize(0, ItemHeight));
    }
}

} // namespace

THaldovik::THaldovik(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // Before the controls are made: Qt may ask for their accessible objects,
    // and the window's, then.
    AccessibleFrame::expose(THaldovik::staticMetaObject);
    AccessibleLineEdit::expose(AmountEdit::staticMetaObject);
    AccessibleLineEdit::expose(ResultEdit::staticMetaObject);
    ui.setupUi(this);
    const QString title = QString::fromUtf8(sorvani::Title);
    setWindowTitle(QStringLiteral("Haldovik ") + title);
    setFixedSize(size());
    move(371, 179);
    ui.eBetrag->setMaxLength(int(sorvani::MaxAmountLength));
    keepOnScreen(this);
    askForFunctions(this, WindowFunctions::MoveMinimiseClose);
    setIconName(this, title);

    WindowLook::setColour(this, QPalette::Window, WindowLook::menuColour());
    WindowLook::setColour(ui.eErgebnis, QPalette::Base, WindowLook::menuColour());
    ui.Label1->setFont(WindowLook::labelFont());
    ui.Ergebnis->setFont(WindowLook::labelFont());

    fillCurrencyList(ui.ListBox1);
    fillCurrencyList(ui.ListBox2);
    // Each flag is decoded when its row is first chosen: the first frame shows none.
    Flaggen.resize(sorvani::CurrencyCount);
    showFlag(ui.Icon1, sorvani::CurrencyCount);
    showFlag(ui.Icon2, sorvani::CurrencyCount);

    setUpButtons();
    AccessibleList::tellSelectedRow(ui.ListBox1);
    AccessibleList::tellSelectedRow(ui.ListBox2);

    HandlerFunnel::connect(ui.ListBox1, &CurrencyListBox::userChangedSelection, this, &THaldovik::ListBox1Click);
    HandlerFunnel::connect(ui.ListBox2, &CurrencyListBox::userChangedSelection, this, &THaldovik::ListBox2Click);
    HandlerFunnel::connect(ui.Berechnen, &QPushButton::clicked, this, &THaldovik::BerechnenClick);
    HandlerFunnel::connect(ui.ToClipBoard, &QPushButton::clicked, this, &THaldovik::ToClipBoardClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    HandlerFunnel::connect(ui.BitBtn2, &QPushButton::clicked, this, &THaldovik::BitBtn2Click);
    HandlerFunnel::connect(ui.BitBtn3, &QPushButton::clicked, this, &THaldovik::BitBtn3Click);

    ui.eBetrag->setFocus();
}

QList<QPushButton *> THaldovik::pushButtons() const
{
    return {ui.Berechnen, ui.ToClipBoard, ui.BitBtn1, ui.BitBtn2, ui.BitBtn3};
}

void THaldovik::setUpButtons()
{
    // The icon sizes are in the form: the cell size of each image.
    ui.Berechnen->setIcon(twoCellIcon(ButtonImage::Calculator));
    ui.ToClipBoard->setIcon(twoCellIcon(ButtonImage::Clipboard));
    ui.BitBtn2->setIcon(twoCellIcon(ButtonImage::About));
    ui.BitBtn1->setIcon(twoCellIcon(ButtonImage::Close));
    ui.BitBtn3->setIcon(twoCellIcon(ButtonImage::Help));
    for (QPushButton *button : pushButtons()) {
        // Qt's mnemonics move the focus and click 100 ms later; ours press at once.
        button->setShortcut(QKeySequence());
        auto *shortcut = new QShortcut(QKeySequence::mnemonic(button->text()), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

void THaldovik::ListBox1Click()
{
    SourceChosen = true;
    showFlag(ui.Icon1, ui.ListBox1->selectedRow());
    updateBerechnenEnabled();
}

void THaldovik::ListBox2Click()
{
    TargetChosen = true;
    showFlag(ui.Icon2, ui.ListBox2->selectedRow());
    updateBerechnenEnabled();
}

void THaldovik::showFlag(QLabel *icon, int row)
{
    // Drawn at the screen's pixel density, each flag pixel a whole square of
    // device pixels, so a scaled window shows crisp flags.
    const qreal ratio = devicePixelRatioF();
    QPixmap canvas(QSize(FlagSize, FlagSize) * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(WindowLook::menuColour());
    if (row >= 0 && row < Flaggen.size()) {
        QPixmap &flag = Flaggen[row];
        if (flag.isNull())
            flag = flagImage(row);
        QPainter painter(&canvas);
        painter.drawPixmap(QPoint(0, 0), PixelArt::forDensity(flag.toImage(), QSize(FlagSize, FlagSize), ratio));
    }
    icon->setPixmap(canvas);
}

void THaldovik::updateBerechnenEnabled()
{
    ui.Berechnen->setEnabled(SourceChosen && TargetChosen);
}

void THaldovik::BerechnenClick()
{
    const QByteArray amount = ui.eBetrag->text().toUtf8();
    const int source = ui.ListBox1->selectedRow();
    const int target = ui.ListBox2->selectedRow();
    const int decimals = ui.RundenCheck->isChecked() ? 2 : 4;

    const sorvani::ConversionOutcome outcome =
        sorvani::ConvertAmount(std::string_view(amount.constData(), size_t(amount.size())), source, target, decimals);
    if (outcome.ok()) {
        ui.eErgebnis->showText(QString::fromUtf8(outcome.text()));
        Announcement::announce(this, ui.eErgebnis->text());
    } else if (outcome.failure() == sorvani::ConversionFailure::InvalidAmount) {
        showAmountWarning(this);
        activateWindow();
        ui.eErgebnis->showText(QString());
    } else {
        throw FloatingPointOverflow();
    }
    ui.ToClipBoard->setEnabled(!ui.eErgebnis->text().isEmpty());
}

void THaldovik::ToClipBoardClick()
{
    ui.eErgebnis->selectAllFromStart();
    ui.eErgebnis->copy();
}

void THaldovik::BitBtn2Click()
{
    showModal(AboutBox);
}

void THaldovik::BitBtn3Click()
{
    showModal(Hilfe);
}

void THaldovik::showModal(QDialog *dialog)
{
    // Start-up creates the dialogs before the main window is shown.
    Q_ASSERT(dialog);
    dialog->exec();
    // Back to this window, with the focus where it was; some platforms
    // would leave no window active.
    activateWindow();
}

QPushButton *THaldovik::buttonForMnemonic(int key) const
{
    const QKeySequence withAlt(Qt::ALT | Qt::Key(key));
    for (QPushButton *button : pushButtons()) {
        if (QKeySequence::mnemonic(button->text()) == withAlt)
            return button;
    }
    return nullptr;
}

void THaldovik::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The focused control did not take Enter: the default button does, while enabled.
        if (ui.Berechnen->isEnabled())
            ui.Berechnen->click();
        return;
    }
    // While a button or the check box has the focus, the plain letter presses
    // its button, whether Shift or Caps Lock makes it a capital.
    const bool letterOnly = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    if (letterOnly && qobject_cast<QAbstractButton *>(focusWidget())) {
        if (QPushButton *button = buttonForMnemonic(event->key())) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
