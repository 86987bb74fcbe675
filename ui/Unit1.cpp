#include "Unit1.h"

#include "AmountWarning.h"
#include "ConvertAmount.h"
#include "ImageLoader.h"
#include "SorvaniStyle.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

THaldovik *Haldovik = nullptr;

FloatingPointOverflow::FloatingPointOverflow() : std::runtime_error("Gleitkommaüberlauf") {}

namespace {

constexpr int FlagSize = 32;
constexpr int ItemHeight = 13;

void fillCurrencyList(QListWidget *list)
{
    for (std::string_view name : sorvani::CurrencyNames) {
        auto *item = new QListWidgetItem(QString::fromUtf8(name.data(), qsizetype(name.size())), list);
        item->setSizeHint(QSize(0, ItemHeight));
    }
}

} // namespace

THaldovik::THaldovik(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    ui.setupUi(this);
    setFixedSize(size());
    move(371, 179);

    SorvaniStyle::setColour(this, QPalette::Window, SorvaniStyle::menuColour());
    SorvaniStyle::setColour(ui.eErgebnis, QPalette::Base, SorvaniStyle::menuColour());
    ui.Label1->setFont(SorvaniStyle::labelFont());
    ui.Ergebnis->setFont(SorvaniStyle::labelFont());

    fillCurrencyList(ui.ListBox1);
    fillCurrencyList(ui.ListBox2);
    Flaggen = flagImages();
    showFlag(ui.Icon1, sorvani::CurrencyCount);
    showFlag(ui.Icon2, sorvani::CurrencyCount);

    setUpButtons();
    for (QWidget *withHint : {static_cast<QWidget *>(ui.ListBox1), static_cast<QWidget *>(ui.ListBox2),
                              static_cast<QWidget *>(ui.eBetrag)})
        withHint->setToolTipDuration(SorvaniStyle::HintDurationMs);

    ui.Label1->setBuddy(ui.eBetrag);
    ui.Ergebnis->setBuddy(ui.eErgebnis);
    ui.eBetrag->setAccessibleName(QStringLiteral("Betrag"));
    ui.eErgebnis->setAccessibleName(QStringLiteral("Ergebnis"));
    ui.ListBox1->setAccessibleName(ui.ListBox1->toolTip());
    ui.ListBox2->setAccessibleName(ui.ListBox2->toolTip());
    ui.Icon1->setAccessibleName(QStringLiteral("Flagge der Ausgangswährung"));
    ui.Icon2->setAccessibleName(QStringLiteral("Flagge der Zielwährung"));

    connectHandler(ui.ListBox1, &CurrencyListBox::userChangedSelection, &THaldovik::ListBox1Click);
    connectHandler(ui.ListBox2, &CurrencyListBox::userChangedSelection, &THaldovik::ListBox2Click);
    connectHandler(ui.Berechnen, &QPushButton::clicked, &THaldovik::BerechnenClick);
    connectHandler(ui.ToClipBoard, &QPushButton::clicked, &THaldovik::ToClipBoardClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connectHandler(ui.BitBtn2, &QPushButton::clicked, &THaldovik::BitBtn2Click);
    connectHandler(ui.BitBtn3, &QPushButton::clicked, &THaldovik::BitBtn3Click);

    ui.eBetrag->setFocus();
}

QList<QPushButton *> THaldovik::pushButtons() const
{
    return {ui.Berechnen, ui.ToClipBoard, ui.BitBtn1, ui.BitBtn2, ui.BitBtn3};
}

void THaldovik::setUpButtons()
{
    struct ImageOf {
        QPushButton *button;
        const char *image;
        int cellSize;
    };
    for (const ImageOf &image : {ImageOf{ui.Berechnen, ButtonImage::Calculator, ButtonImage::OwnCellSize},
                                 ImageOf{ui.ToClipBoard, ButtonImage::Clipboard, ButtonImage::OwnCellSize},
                                 ImageOf{ui.BitBtn2, ButtonImage::About, ButtonImage::OwnCellSize},
                                 ImageOf{ui.BitBtn1, ButtonImage::Close, ButtonImage::StandardCellSize},
                                 ImageOf{ui.BitBtn3, ButtonImage::Help, ButtonImage::StandardCellSize}}) {
        image.button->setIcon(twoCellIcon(QString::fromLatin1(image.image)));
        image.button->setIconSize(QSize(image.cellSize, image.cellSize));
    }
    for (QPushButton *button : pushButtons()) {
        // Enter presses the focused button, as in a dialog.
        button->setAutoDefault(true);
        button->setToolTipDuration(SorvaniStyle::HintDurationMs);
        button->setAccessibleDescription(button->toolTip());
        // Qt's mnemonics move the focus and click 100 ms later; ours press at once.
        button->setShortcut(QKeySequence());
        auto *shortcut = new QShortcut(QKeySequence::mnemonic(button->text()), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

THaldovik::~THaldovik()
{
    // The dialogs are this window's children and go with it.
    Haldovik = nullptr;
    Hilfe = nullptr;
    AboutBox = nullptr;
}

void CreateProgramWindows(THaldovik &mainWindow)
{
    Haldovik = &mainWindow;
    // Created once, owned by the main window, only shown and hidden.
    Hilfe = new THilfe(&mainWindow);
    AboutBox = new TAboutBox(&mainWindow);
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
    canvas.fill(SorvaniStyle::menuColour());
    if (row >= 0 && row < Flaggen.size()) {
        QPainter painter(&canvas);
        painter.drawPixmap(QRect(0, 0, FlagSize, FlagSize), Flaggen[row]);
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
        ui.eErgebnis->setText(QString::fromUtf8(outcome.text()));
        ui.eErgebnis->setAccessibleDescription(ui.eErgebnis->text());
    } else if (outcome.failure() == sorvani::ConversionFailure::InvalidAmount) {
        showAmountWarning(this);
        activateWindow();
        // setText, not clear(): clear() is an edit that the field's undo
        // history keeps, and the history of a read-only field only grows.
        ui.eErgebnis->setText(QString());
    } else {
        throw FloatingPointOverflow();
    }
    ui.ToClipBoard->setEnabled(!ui.eErgebnis->text().isEmpty());
}

void THaldovik::ToClipBoardClick()
{
    ui.eErgebnis->selectAll();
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
    if (!dialog)
        return;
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
    // While a button or the check box has the focus, the plain letter presses its button.
    if (plain && qobject_cast<QAbstractButton *>(focusWidget())) {
        if (QPushButton *button = buttonForMnemonic(event->key())) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
