#include "CurrencyListBox.h"
#include "ImageLoader.h"
#include "SorvaniApplication.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WindowLook.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

enum Row { EUR = 0, ATS = 1, DEM = 3, GRD = 7, ITL = 9 };

// Checks the message box that the next call opens, once it has the focus,
// then closes it with `close`. Whatever the checks find, the box is closed in
// the end, so a failing check cannot leave the test waiting.
void onNextMessageBox(std::function<void(QMessageBox *)> check, std::function<void(QMessageBox *)> close)
{
    QTimer::singleShot(0, qApp, [check, close] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY2(box, "no message box opened");
        const bool ready = QTest::qWaitFor([box] { return box->isActiveWindow() && QApplication::focusWidget(); }, 2000);
        if (ready) {
            check(box);
            close(box);
        }
        const bool stillOpen = box->isVisible();
        if (stillOpen)
            box->done(0);
        QVERIFY2(ready, "the message box never got the focus");
        QVERIFY2(!stillOpen, "the message box did not close");
    });
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsEmptyAndDisabled();
    void windowFrameAndPlace();
    void berechnenNeedsBothLists();
    void programmaticSelectionRunsNoHandler();
    void convertsThroughTheWindow_data();
    void convertsThroughTheWindow();
    void changingInputsKeepsTheResult();
    void invalidAmountWarnsAndClears_data();
    void invalidAmountWarnsAndClears();
    void overflowShowsErrorBoxAndChangesNothing();
    void clipboardGetsTheResultText();
    void enterInAmountConvertsOnlyOnceBothListsUsed();
    void enterPressesTheFocusedButton();
    void escapeDoesNothing();
    void acceleratorsPressAtOnce();
    void plainLetterWorksOnButtonsOnly();
    void tabOrderWrapsAndSkipsDisabled();
    void keyboardEntrySelectsTextClickDoesNot();
    void hints_data();
    void hints();
    void flagIsDrawnThroughItsMask();
    void arrowKeysMoveTheFlag();
    void everyTextFitsItsControl();
    void contextMenuIsGerman();
    void controlsHaveAccessibleNames();
    void dialogsBlockTheWindowAndGiveFocusBack_data();
    void dialogsBlockTheWindowAndGiveFocusBack();
    void errorBoxEndsWithFullStop_data();
    void errorBoxEndsWithFullStop();

private:
    template <typename T>
    T *child(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit *eBetrag() const { return child<QLineEdit>("eBetrag"); }
    QLineEdit *eErgebnis() const { return child<QLineEdit>("eErgebnis"); }
    CurrencyListBox *list1() const { return child<CurrencyListBox>("ListBox1"); }
    CurrencyListBox *list2() const { return child<CurrencyListBox>("ListBox2"); }
    QPushButton *berechnen() const { return child<QPushButton>("Berechnen"); }
    QPushButton *toClipBoard() const { return child<QPushButton>("ToClipBoard"); }
    QCheckBox *runden() const { return child<QCheckBox>("RundenCheck"); }
    QImage flag(const char *icon) const { return child<QLabel>(icon)->pixmap().toImage(); }

    void clickRow(CurrencyListBox *list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void convert(const QString &amount, int source, int target, bool round = false)
    {
        eBetrag()->setText(amount);
        clickRow(list1(), source);
        clickRow(list2(), target);
        runden()->setChecked(round);
        QTest::mouseClick(berechnen(), Qt::LeftButton);
    }

    std::unique_ptr<THaldovik> window;
};

void MainWindowTest::init()
{
    window = std::make_unique<THaldovik>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QGuiApplication::clipboard()->clear();
}

void MainWindowTest::cleanup()
{
    window.reset();
}

void MainWindowTest::startsEmptyAndDisabled()
{
    QVERIFY(!window->SourceChosen);
    QVERIFY(!window->TargetChosen);
    QCOMPARE(list1()->count(), 13);
    QCOMPARE(list2()->count(), 13);
    QCOMPARE(list1()->item(1)->text(), QStringLiteral("ATS (Östereichische Schilling)"));
    QCOMPARE(list2()->item(12)->text(), QStringLiteral("PTE (Portugiesische Escudos)"));
    QVERIFY(list1()->selectedItems().isEmpty());
    QVERIFY(list2()->selectedItems().isEmpty());
    QVERIFY(eBetrag()->text().isEmpty());
    QCOMPARE(eBetrag()->maxLength(), 15);
    QVERIFY(eErgebnis()->text().isEmpty());
    QVERIFY(eErgebnis()->isReadOnly());
    QVERIFY(!runden()->isChecked());
    QVERIFY(!berechnen()->isEnabled());
    QVERIFY(!toClipBoard()->isEnabled());
    QVERIFY(berechnen()->isDefault());
    const QColor menu = WindowLook::menuColour();
    for (const char *icon : {"Icon1", "Icon2"}) {
        const QImage image = flag(icon);
        QCOMPARE(image.size(), QSize(32, 32) * window->devicePixelRatio());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), menu);
    }
    QCOMPARE(QApplication::focusWidget(), eBetrag());
}

void MainWindowTest::windowFrameAndPlace()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Haldovik Sorvani 1.2"));
    QCOMPARE(window->size(), QSize(345, 348));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->pos(), QPoint(371, 179));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->palette().color(QPalette::Window), WindowLook::menuColour());
    QCOMPARE(eErgebnis()->palette().color(QPalette::Base), WindowLook::menuColour());
}

void MainWindowTest::berechnenNeedsBothLists()
{
    clickRow(list1(), DEM);
    QVERIFY(window->SourceChosen);
    QVERIFY(!berechnen()->isEnabled());
    QVERIFY(flag("Icon1") != flag("Icon2"));

    clickRow(list2(), EUR);
    QVERIFY(window->TargetChosen);
    QVERIFY(berechnen()->isEnabled());

    clickRow(list1(), ATS);
    QVERIFY2(berechnen()->isEnabled(), "stays enabled for good");
}

void MainWindowTest::programmaticSelectionRunsNoHandler()
{
    list1()->setCurrentRow(DEM);
    list2()->setCurrentRow(EUR);
    QVERIFY(!window->SourceChosen);
    QVERIFY(!window->TargetChosen);
    QVERIFY(!berechnen()->isEnabled());
    QCOMPARE(flag("Icon1").pixelColor(16, 4), WindowLook::menuColour());
}

void MainWindowTest::convertsThroughTheWindow_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QString>("result");
    QTest::newRow("mark to euro") << "100" << int(DEM) << int(EUR) << false << "51.1292 EUR";
    QTest::newRow("rounded to two places") << "100" << int(DEM) << int(EUR) << true << "51.13 EUR";
    QTest::newRow("comma kept") << "0,01" << int(EUR) << int(ITL) << true << "19,36 ITL";
    QTest::newRow("negative zero") << "-0,004" << int(EUR) << int(EUR) << true << "-0 EUR";
    QTest::newRow("exponent form") << "2E36" << int(EUR) << int(EUR) << false << " 2.0E+0036 EUR";
}

void MainWindowTest::convertsThroughTheWindow()
{
    QFETCH(QString, amount);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(bool, round);
    QFETCH(QString, result);
    convert(amount, source, target, round);
    QCOMPARE(eErgebnis()->text(), result);
    QVERIFY(toClipBoard()->isEnabled());
}

void MainWindowTest::changingInputsKeepsTheResult()
{
    convert("100", DEM, EUR);
    eBetrag()->setText("5");
    runden()->setChecked(true);
    clickRow(list1(), ITL);
    clickRow(list2(), GRD);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));
    QTest::mouseClick(berechnen(), Qt::LeftButton);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("0.88 GRD"));
}

void MainWindowTest::invalidAmountWarnsAndClears_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("click on OK") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void MainWindowTest::invalidAmountWarnsAndClears()
{
    QFETCH(QString, closedBy);
    convert("100", DEM, EUR);
    QVERIFY(toClipBoard()->isEnabled());

    eBetrag()->setText("1.000,50");
    bool shown = false;
    onNextMessageBox(
        [&](QMessageBox *box) {
            shown = true;
            QVERIFY2(!eErgebnis()->text().isEmpty(), "cleared only after the warning is closed");
            QCOMPARE(box->windowTitle(), QStringLiteral("Warnung"));
            QCOMPARE(box->text(), QStringLiteral("Der eingegebene Betrag ist fehlerhaft!"));
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("OK"));
            QCOMPARE(QApplication::focusWidget(), box->buttons().constFirst());
            QCOMPARE(box->parentWidget(), window.get());
            QVERIFY(!window->isEnabled() || QApplication::activeModalWidget() == box);
            const QRect screen = window->screen()->geometry();
            QVERIFY(qAbs(box->frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(box->frameGeometry().center().y() - screen.center().y()) <= 1);
        },
        [&](QMessageBox *box) {
            if (closedBy == "click")
                QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
            else if (closedBy == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (closedBy == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
    QTest::mouseClick(berechnen(), Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(eErgebnis()->text().isEmpty());
    QVERIFY(!toClipBoard()->isEnabled());
}

void MainWindowTest::overflowShowsErrorBoxAndChangesNothing()
{
    convert("100", DEM, EUR);
    eBetrag()->setText("1E305");
    clickRow(list1(), EUR);
    clickRow(list2(), ITL);
    bool shown = false;
    onNextMessageBox(
        [&](QMessageBox *box) {
            shown = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("Sorvani 1.2"));
            QCOMPARE(box->text(), QStringLiteral("Gleitkommaüberlauf."));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->buttons().size(), 1);
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(berechnen(), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));
    QVERIFY(toClipBoard()->isEnabled());

    // The program goes on: the button still works.
    eBetrag()->setText("1");
    QTest::mouseClick(berechnen(), Qt::LeftButton);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("1936.27 ITL"));
}

void MainWindowTest::clipboardGetsTheResultText()
{
    convert("100", DEM, EUR, true);
    QTest::mouseClick(toClipBoard(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.13 EUR"));
    QCOMPARE(QApplication::focusWidget(), toClipBoard());
}

void MainWindowTest::enterInAmountConvertsOnlyOnceBothListsUsed()
{
    eBetrag()->setFocus();
    QTest::keyClicks(eBetrag(), "100");
    clickRow(list1(), DEM);
    eBetrag()->setFocus();
    QTest::keyClick(eBetrag(), Qt::Key_Return);
    QVERIFY(eErgebnis()->text().isEmpty());

    clickRow(list2(), EUR);
    eBetrag()->setFocus();
    QTest::keyClick(eBetrag(), Qt::Key_Return);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));

    eErgebnis()->clear();
    list1()->setFocus();
    QTest::keyClick(list1(), Qt::Key_Enter);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));
}

void MainWindowTest::enterPressesTheFocusedButton()
{
    convert("100", DEM, EUR);
    toClipBoard()->setFocus();
    QTest::keyClick(toClipBoard(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));
}

void MainWindowTest::escapeDoesNothing()
{
    convert("100", DEM, EUR);
    eBetrag()->setFocus();
    QTest::keyClick(eBetrag(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(eBetrag()->text(), QStringLiteral("100"));
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void MainWindowTest::acceleratorsPressAtOnce()
{
    eBetrag()->setFocus();
    QTest::keyClicks(eBetrag(), "100");
    QTest::keyClick(eBetrag(), Qt::Key_B, Qt::AltModifier);
    QVERIFY2(eErgebnis()->text().isEmpty(), "disabled button ignores its key");

    clickRow(list1(), DEM);
    clickRow(list2(), EUR);
    eBetrag()->setFocus();
    QTest::keyClick(eBetrag(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));
    QCOMPARE(QApplication::focusWidget(), eBetrag());

    QTest::keyClick(eBetrag(), Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));

    QTest::keyClick(eBetrag(), Qt::Key_S, Qt::AltModifier);
    QVERIFY(!window->isVisible());
}

void MainWindowTest::plainLetterWorksOnButtonsOnly()
{
    convert("100", DEM, EUR);
    eErgebnis()->clear();
    eBetrag()->setFocus();
    QTest::keyClick(eBetrag(), Qt::Key_B);
    QVERIFY(eErgebnis()->text().isEmpty());
    QCOMPARE(eBetrag()->text(), QStringLiteral("100b"));

    eBetrag()->setText("100");
    runden()->setFocus();
    QTest::keyClick(runden(), Qt::Key_B);
    QCOMPARE(eErgebnis()->text(), QStringLiteral("51.1292 EUR"));
    QTest::keyClick(runden(), Qt::Key_Z);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("51.1292 EUR"));
}

void MainWindowTest::tabOrderWrapsAndSkipsDisabled()
{
    auto walk = [&](int steps, Qt::KeyboardModifiers modifiers) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    eBetrag()->setFocus();
    QCOMPARE(walk(8, {}), QStringList({"ListBox1", "ListBox2", "BitBtn3", "BitBtn1", "BitBtn2", "eErgebnis",
                                       "RundenCheck", "eBetrag"}));
    convert("100", DEM, EUR);
    eBetrag()->setFocus();
    QCOMPARE(walk(10, {}), QStringList({"ListBox1", "ListBox2", "Berechnen", "ToClipBoard", "BitBtn3", "BitBtn1",
                                        "BitBtn2", "eErgebnis", "RundenCheck", "eBetrag"}));
    QCOMPARE(walk(2, Qt::ShiftModifier), QStringList({"RundenCheck", "eErgebnis"}));
}

void MainWindowTest::keyboardEntrySelectsTextClickDoesNot()
{
    eBetrag()->setText("12345");
    list1()->setFocus();
    QTest::keyClick(list1(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), eBetrag());
    QCOMPARE(eBetrag()->selectedText(), QStringLiteral("12345"));

    list1()->setFocus();
    QTest::mouseClick(eBetrag(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(QApplication::focusWidget(), eBetrag());
    QVERIFY(eBetrag()->selectedText().isEmpty());
}

void MainWindowTest::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("source list") << "ListBox1" << "Ausgangswährung";
    QTest::newRow("target list") << "ListBox2" << "Zielwährung";
    QTest::newRow("close") << "BitBtn1" << "Beendet das Programm";
    QTest::newRow("about") << "BitBtn2" << "Zeigt die About-Box an";
    QTest::newRow("help") << "BitBtn3" << "Ruft die Hilfe auf";
    QTest::newRow("convert") << "Berechnen" << "Rechnet den eingegebenen Betrag um";
    QTest::newRow("amount") << "eBetrag" << "Umzurechnender Betrag";
    QTest::newRow("clipboard") << "ToClipBoard" << "Kopiert das Ergebnis in die Zwischanablage";
}

void MainWindowTest::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QWidget *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), hint);
    QCOMPARE(widget->toolTipDuration(), 2500);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget), 500);
    QVERIFY(eErgebnis()->toolTip().isEmpty());
    QVERIFY(runden()->toolTip().isEmpty());
}

void MainWindowTest::flagIsDrawnThroughItsMask()
{
    // Every flag pixel must cover whole device pixels, also when the screen
    // is scaled: flag pixel (x, y) shows at device pixel (x, y) * ratio.
    const QColor menu = WindowLook::menuColour();
    const QList<QPixmap> flags = flagImages();
    const int ratio = qRound(window->devicePixelRatio());
    auto mismatch = [&](int row) {
        const QImage source = flags.at(row).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage shown = flag("Icon1");
        if (shown.size() != QSize(32, 32) * ratio)
            return QString("canvas of %1 x %2").arg(shown.width()).arg(shown.height());
        int transparent = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = source.pixelColor(x / ratio, y / ratio);
                const QColor expected = pixel.alpha() == 0 ? menu : pixel;
                transparent += pixel.alpha() == 0;
                if (shown.pixelColor(x, y).rgb() != expected.rgb())
                    return QString("row %1 device pixel (%2,%3)").arg(row).arg(x).arg(y);
            }
        }
        return row == GRD || transparent > 0 ? QString() : QString("row %1 has no transparent pixel").arg(row);
    };
    for (int row : {int(ATS), int(GRD), int(EUR), int(DEM)}) {
        clickRow(list1(), row);
        QCOMPARE(mismatch(row), QString());
    }
}

void MainWindowTest::arrowKeysMoveTheFlag()
{
    clickRow(list1(), EUR);
    const QImage euro = flag("Icon1");
    list1()->setFocus();
    QTest::keyClick(list1(), Qt::Key_Down);
    QCOMPARE(list1()->selectedRow(), int(ATS));
    const QImage austria = flag("Icon1");
    QVERIFY(austria != euro);
    QTest::keyClick(list1(), Qt::Key_Down);
    QTest::keyClick(list1(), Qt::Key_Down);
    QCOMPARE(list1()->selectedRow(), int(DEM));
    QVERIFY(flag("Icon1") != austria);
    QTest::keyClick(list1(), Qt::Key_Home);
    QCOMPARE(flag("Icon1"), euro);
}

void MainWindowTest::everyTextFitsItsControl()
{
    auto textWidth = [](QWidget *w, const QString &text) {
        return w->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            QVERIFY2(textWidth(label, label->text()) <= label->contentsRect().width(), qPrintable(label->text()));
    }
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        const int room = button->width() - 2 * 6 - button->iconSize().width() - 4;
        QVERIFY2(textWidth(button, button->text()) <= room, qPrintable(button->text()));
        QVERIFY2(button->sizeHint().height() <= button->height() + 1, qPrintable(button->text()));
    }
    QStyleOptionButton option;
    option.initFrom(runden());
    const int indicator = runden()->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, runden()).left();
    QVERIFY(textWidth(runden(), runden()->text()) <= runden()->width() - indicator);
    for (CurrencyListBox *list : {list1(), list2()}) {
        QVERIFY2(list->verticalScrollBar()->maximum() == 0, "all thirteen rows visible");
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            QCOMPARE(item.height(), 13);
            QVERIFY2(textWidth(list, list->item(row)->text()) + 4 <= item.width(), qPrintable(list->item(row)->text()));
        }
    }
}

void MainWindowTest::contextMenuIsGerman()
{
    std::unique_ptr<QMenu> menu(eBetrag()->createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("Einf&ügen")), qPrintable(texts.join('|')));
}

void MainWindowTest::controlsHaveAccessibleNames()
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->parentWidget() != window.get())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        const bool named = button ? !button->text().isEmpty() : !widget->accessibleName().isEmpty();
        QVERIFY2(named, qPrintable(widget->objectName()));
    }
}

void MainWindowTest::dialogsBlockTheWindowAndGiveFocusBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("help") << int(Qt::Key_H) << "Sorvani Hilfe";
    QTest::newRow("about") << int(Qt::Key_A) << "Info";
}

void MainWindowTest::dialogsBlockTheWindowAndGiveFocusBack()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    CreateProgramWindows(*window);
    convert("100", DEM, EUR);
    eBetrag()->setFocus();

    bool shown = false;
    QTimer::singleShot(0, qApp, [&] {
        QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->parentWidget(), window.get());
        // Input from the window system to the main window is refused.
        QWindow *mainWindow = window->windowHandle();
        QTest::keyClick(mainWindow, Qt::Key_5);
        QTest::keyClick(mainWindow, Qt::Key_Z, Qt::AltModifier);
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, toClipBoard()->geometry().center());
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, child<QPushButton>("BitBtn1")->geometry().center());
        QCOMPARE(eBetrag()->text(), QStringLiteral("100"));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(window->isVisible());
        QTest::keyClick(dialog, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->done(0);
    });
    QTest::keyClick(eBetrag(), Qt::Key(key), Qt::AltModifier);
    QVERIFY(shown);
    QVERIFY(!Hilfe->isVisible() && !AboutBox->isVisible());
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), eBetrag());
}

void MainWindowTest::errorBoxEndsWithFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("overflow gets its full stop") << "Gleitkommaüberlauf" << "Gleitkommaüberlauf.";
    QTest::newRow("digit sorts after the point") << "Fehler 5" << "Fehler 5.";
    QTest::newRow("full stop not doubled") << "Fehler." << "Fehler.";
    QTest::newRow("exclamation mark sorts before") << "Fehler!" << "Fehler!";
    QTest::newRow("closing parenthesis sorts before") << "Fehler (intern)" << "Fehler (intern)";
    QTest::newRow("empty stays empty") << "" << "";
}

void MainWindowTest::errorBoxEndsWithFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(SorvaniApplication::errorText(message), shown);
}

int main(int argc, char *argv[])
{
    SorvaniApplication application(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
