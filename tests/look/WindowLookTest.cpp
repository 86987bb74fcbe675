// SPDX-License-Identifier: MIT
#include "Currencies.h"
#include "controls/CurrencyListBox.h"
#include "FlagPictures.h"
#include "look/Pictures.h"
#include "MainWindowCase.h"
#include "ModalDialogs.h"
#include "UserInput.h"
#include "WidgetTestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>

// The main window's look on every screen: flags, button pictures and
// message box icons as crisp as their files' pixels, every text within its
// control, and the same picture whatever the application font.

namespace {

using sorvani::ATS, sorvani::DEM, sorvani::EUR, sorvani::GRD, sorvani::ITL;

// The cell of a two-cell button image that a button in that state shows,
// read straight from the file: olive transparent, every pixel enlarged to a
// ratio x ratio square.
QImage buttonPicture(const char *path, bool enabled, int ratio)
{
    const QImage image = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
    const int cell = image.height();
    QImage picture = image.copy(enabled ? 0 : cell, 0, cell, cell);
    const QRgb olive = image.pixel(0, cell - 1);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
            if (picture.pixel(x, y) == olive)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Whether `shot` shows every opaque pixel of `picture` unchanged somewhere.
bool showsPicture(const QImage &shot, const QImage &picture)
{
    const QImage screen = shot.convertToFormat(QImage::Format_ARGB32);
    for (int top = 0; top + picture.height() <= screen.height(); ++top) {
        for (int left = 0; left + picture.width() <= screen.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y)
                for (int x = 0; same && x < picture.width(); ++x)
                    same = qAlpha(picture.pixel(x, y)) == 0
                        || (screen.pixel(left + x, top + y) & RGB_MASK) == (picture.pixel(x, y) & RGB_MASK);
            if (same)
                return true;
        }
    }
    return false;
}

} // namespace

class WindowLookTest : public MainWindowCase {
    Q_OBJECT

private Q_SLOTS:
    void flagIsDrawnThroughItsMask();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void lookDoesNotDependOnTheApplicationFont();
    void messageBoxIconIsCrisp_data();
    void messageBoxIconIsCrisp();
    void buttonPicturesAreSharp();
};

void WindowLookTest::flagIsDrawnThroughItsMask()
{
    // Every flag pixel must cover whole device pixels, also when the screen
    // is scaled, and the menu colour shows where the flag is transparent.
    const FlagPictures expected(window->devicePixelRatio());
    const QList<QPixmap> flags = flagImages();
    for (int row : {int(ATS), int(GRD), int(EUR), int(DEM)}) {
        clickListRow(w->ListBox1, row);
        QCOMPARE(expected.mismatch(w->Icon1, row), QString());
        const QImage source = flags.at(row).toImage().convertToFormat(QImage::Format_ARGB32);
        bool transparent = false;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                transparent = transparent || qAlpha(source.pixel(x, y)) == 0;
        QVERIFY2(row == GRD || transparent, qPrintable(QString("row %1 has no transparent pixel").arg(row)));
    }
}

void WindowLookTest::everyTextFitsItsControl_data()
{
    QTest::addColumn<bool>("desktopFontAfterStart");
    QTest::newRow("program's font") << false;
    // What a platform theme such as qt6ct does a moment after start-up.
    QTest::newRow("desktop font set after start-up") << true;
}

void WindowLookTest::everyTextFitsItsControl()
{
    QFETCH(bool, desktopFontAfterStart);
    if (desktopFontAfterStart) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        QCoreApplication::processEvents();
    }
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
    option.initFrom(w->RundenCheck);
    const int indicator = w->RundenCheck->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, w->RundenCheck).left();
    QVERIFY(textWidth(w->RundenCheck, w->RundenCheck->text()) <= w->RundenCheck->width() - indicator);
    for (CurrencyListBox *list : {w->ListBox1, w->ListBox2}) {
        QVERIFY2(list->verticalScrollBar()->maximum() == 0, "all thirteen rows visible");
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            QCOMPARE(item.height(), 13);
            // Drawn by the style as the list draws it, the row must look the
            // same as in a much wider row: a text cut to "…" would not.
            auto drawn = [&](int width) {
                QStyleOptionViewItem option;
                option.initFrom(list->viewport());
                option.widget = list;
                option.rect = QRect(0, 0, width, item.height());
                option.text = list->item(row)->text();
                option.features = QStyleOptionViewItem::HasDisplay;
                option.font = list->font();
                option.fontMetrics = list->fontMetrics();
                QImage image(option.rect.size(), QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                list->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, list);
                return image;
            };
            QVERIFY2(drawn(item.width()) == drawn(item.width() + 100).copy(0, 0, item.width(), item.height()),
                     qPrintable(list->item(row)->text()));
        }
    }
}

void WindowLookTest::lookDoesNotDependOnTheApplicationFont()
{
    convert("100", DEM, EUR);
    w->eBetrag->setFocus();
    const QImage before = window->grab().toImage();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QCoreApplication::processEvents();
    const QImage after = window->grab().toImage();
    QVERIFY(after == before);
}

void WindowLookTest::messageBoxIconIsCrisp_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("icon");
    QTest::newRow("warning for a bad amount") << "1.000,50" << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("stop in the error box") << "1E305" << int(QStyle::SP_MessageBoxCritical);
}

void WindowLookTest::messageBoxIconIsCrisp()
{
    // As crisp as the flags: on a screen of ratio r every pixel of the icon
    // is an r x r block of device pixels, and no colour is blended from two
    // of them.
    QFETCH(QString, amount);
    QFETCH(int, icon);
    convert("100", EUR, ITL);
    w->eBetrag->setText(amount);
    bool shown = false;
    onNextMessageBox(
        [&](QMessageBox *box) {
            shown = true;
            const int ratio = qRound(box->devicePixelRatio());
            const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
            const QImage picture = box->style()
                                       ->standardIcon(QStyle::StandardPixmap(icon), nullptr, box)
                                       .pixmap(QSize(size, size), 1.0)
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32);
            const QImage iconShown = box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(picture.size(), QSize(size, size));
            QCOMPARE(iconShown.size(), QSize(size, size) * ratio);
            for (int y = 0; y < iconShown.height(); ++y) {
                for (int x = 0; x < iconShown.width(); ++x) {
                    if (iconShown.pixel(x, y) != picture.pixel(x / ratio, y / ratio))
                        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
                }
            }
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(w->Berechnen, Qt::LeftButton);
    QVERIFY(shown);
}

void WindowLookTest::buttonPicturesAreSharp()
{
    // The pictures of a window on a scaled screen are made when it first
    // paints: each must show as its file's pixels enlarged to whole squares.
    const int ratio = qRound(window->devicePixelRatio());
    QCOMPARE(window->devicePixelRatio(), qreal(ratio));
    const struct {
        QPushButton *button;
        const char *path;
    } buttons[] = {
        {w->Berechnen, ButtonImage::Calculator}, {w->ToClipBoard, ButtonImage::Clipboard},
        {w->BitBtn2, ButtonImage::About},        {w->BitBtn1, ButtonImage::Close},
        {w->BitBtn3, ButtonImage::Help},
    };
    for (const auto &[button, path] : buttons) {
        const QImage shot = button->grab().toImage();
        QCOMPARE(shot.size(), button->size() * ratio);
        QVERIFY2(showsPicture(shot, buttonPicture(path, button->isEnabled(), ratio)), path);
    }
}

SORVANI_WIDGET_TEST(WindowLookTest)

#include "WindowLookTest.moc"
