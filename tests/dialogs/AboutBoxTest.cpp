// SPDX-License-Identifier: MIT
#include "DialogButtons.h"
#include "ModalDialogs.h"
#include "Unit2.h"
#include "UserInput.h"
#include "WidgetTestMain.h"
#include "look/WindowLook.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <memory>

// The about box as the user meets it: texts, panel bevel, a sharp icon, the
// results of its keys and close box, and where it appears.

namespace {

QFrame *panel(const TAboutBox *dialog) { return dialog->findChild<QFrame *>(QStringLiteral("Panel1")); }
QLabel *label(const TAboutBox *dialog, const QString &name) { return dialog->findChild<QLabel *>(name); }

// The colours met walking `steps` device pixels from `start` in direction
// `step`, with repeats folded: the layers of a frame edge from outside in.
QList<QRgb> layers(const QImage &image, QPoint start, QPoint step, int steps)
{
    // At a pixel ratio of 2 a bevel reads dark, dark, light, light and folds to dark, light, so
    // the same expectation holds at any whole ratio.
    QList<QRgb> found;
    for (QPoint at = start; steps-- > 0; at += step) {
        // The alpha byte is masked off here, so colours compared with the result must be masked
        // too.
        const QRgb colour = image.pixel(at) & RGB_MASK;
        // The isEmpty() test must come first, because last() may not be called on an empty list.
        if (found.isEmpty() || found.last() != colour)
            found.append(colour);
    }
    return found;
}

// Gives the colours as #rrggbb, separated by spaces, for the failure message of the bevel test.
QString describe(const QList<QRgb> &colours)
{
    QStringList names;
    for (const QRgb colour : colours)
        names.append(QColor(colour).name());
    return names.join(QLatin1Char(' '));
}

} // namespace

// QtTest runs the private slots as tests in the order of their declaration, apart from init(),
// cleanup() and the _data slots, which supply rows to the test of the same name. As the class is
// declared in a .cpp file, its moc output has to be included at the end.
class AboutBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowIsAFixedDialogWithCloseBox();
    void coloursAndFont();
    void texts_data();
    void texts();
    void okButtonIsDefault();
    void everyControlHasAnAccessibleName();
    void labelsAreReadAsTheyShow();
    void panelHasLoweredOuterAndRaisedInnerBevel();
    void programIconIsStretchedWithoutSmoothing();

    void focusIsOnOkWhenShown();
    void endings_data();
    void endings();
    void closeBoxGivesTwo();
    void firstShowingIsCentredOnTheScreen();
    void reopensWhereTheUserLeftIt_data();
    void reopensWhereTheUserLeftIt();

private:
    // Stands in for the main window, the dialog's parent.
    std::unique_ptr<QWidget> m_owner;
    // Not owned here: the dialog is a child of m_owner and is deleted with it.
    TAboutBox *m_dialog = nullptr;
};

// A failed check in init() makes QtTest skip the test function, so the tests can use the OK button
// and the panel without checking for null again.
void AboutBoxTest::init()
{
    m_owner = std::make_unique<QWidget>();
    m_dialog = new TAboutBox(m_owner.get());
    QVERIFY(okButton(m_dialog));
    QVERIFY(panel(m_dialog));
}

void AboutBoxTest::cleanup()
{
    // Deleting the owner deletes the dialog as its child. The pointer is cleared afterwards so
    // that it does not dangle until the next init().
    m_owner.reset();
    m_dialog = nullptr;
}

void AboutBoxTest::windowIsAFixedDialogWithCloseBox()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(m_dialog->size(), QSize(298, 213));
    // Minimum and maximum equal to the size are what keep the user from resizing the window.
    QCOMPARE(m_dialog->minimumSize(), QSize(298, 213));
    QCOMPARE(m_dialog->maximumSize(), QSize(298, 213));

    const Qt::WindowFlags flags = m_dialog->windowFlags();
    // Qt::Dialog shares a bit with Qt::Window, so the whole type field is compared rather than a
    // single flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    // windowHandle() is null until the native window exists, so the title it carries is read
    // during a showing.
    const int result = runModal(*m_dialog, [this] {
        QCOMPARE(m_dialog->windowHandle()->title(), QStringLiteral("Info"));
        QCOMPARE(m_dialog->size(), QSize(298, 213));
        QVERIFY(m_dialog->isModal());
    });
    // The step did nothing to end the dialog, and StillOpen is the result expected for that.
    QCOMPARE(result, StillOpen);
}

void AboutBoxTest::coloursAndFont()
{
    QCOMPARE(m_dialog->palette().color(QPalette::Window), WindowLook::buttonFaceColour());
    // Without a fill of its own the panel lets the dialog's face colour show through.
    QVERIFY(!panel(m_dialog)->autoFillBackground());
    QCOMPARE(m_dialog->font().pixelSize(), 11);
    for (const QLabel *text : m_dialog->findChildren<QLabel *>())
        QCOMPARE(text->font().pixelSize(), 11);
}

void AboutBoxTest::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wordWrap");

    QTest::newRow("product name") << QStringLiteral("ProductName") << QStringLiteral("Sorvani") << false;
    QTest::newRow("version, wrapped") << QStringLiteral("Version") << QStringLiteral("Version 1.2 Dezember 2001") << true;
    // A null QString compares equal to an empty one, so this row accepts either in the label.
    QTest::newRow("comments, empty and wrapped") << QStringLiteral("Comments") << QString() << true;
}

void AboutBoxTest::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, wordWrap);
    const QLabel *found = label(m_dialog, name);
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    QCOMPARE(found->wordWrap(), wordWrap);
    QCOMPARE(found->parentWidget(), panel(m_dialog));
    // Only the vertical flag is tested; the horizontal alignment is left open.
    QVERIFY(found->alignment() & Qt::AlignTop);
}

void AboutBoxTest::okButtonIsDefault()
{
    QPushButton *ok = okButton(m_dialog);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // Centred as nearly as whole pixels allow: 298 - 75 leaves 223, which is 111 on the left and
    // 112 on the right.
    QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));

    const QLabel *copyright = label(m_dialog, QStringLiteral("Copyright"));
    QVERIFY(copyright);
    // Only the beginning is fixed; what follows the sign may change without breaking the test.
    QVERIFY(copyright->text().startsWith(QStringLiteral("Copyright © ")));
}

void AboutBoxTest::everyControlHasAnAccessibleName()
{
    QVERIFY(!m_dialog->accessibleName().isEmpty());
    const QStringList names{QStringLiteral("Panel1"), QStringLiteral("ProgramIcon"), QStringLiteral("OKButton")};
    for (const QString &name : names) {
        const QWidget *control = m_dialog->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(name));
    }
}

void AboutBoxTest::labelsAreReadAsTheyShow()
{
    // A screen reader reads the texts, not names for what they are.
    for (const QString &name : {QStringLiteral("ProductName"), QStringLiteral("Version"), QStringLiteral("Copyright"),
                                QStringLiteral("Comments")}) {
        QLabel *found = label(m_dialog, name);
        QVERIFY2(found, qPrintable(name));
        // Qt reports a label's own text as its name as long as no accessible name is set, so
        // setting one that differs would fail here. For the empty comments label the expected name
        // is empty as well.
        QCOMPARE(QAccessible::queryAccessibleInterface(found)->text(QAccessible::Name), found->text());
    }
}

void AboutBoxTest::panelHasLoweredOuterAndRaisedInnerBevel()
{
    QFrame *frame = panel(m_dialog);
    QCOMPARE(frame->geometry(), QRect(8, 8, 281, 161));
    // grab() renders the widget into a pixmap, so the dialog need not be shown. The pixmap is in
    // device pixels, which is why the bevel depth below is multiplied by the ratio.
    const QPixmap grabbed = frame->grab();
    const QImage image = grabbed.toImage();
    const int ratio = qRound(grabbed.devicePixelRatio());
    const QRgb light = frame->palette().color(QPalette::Light).rgb() & RGB_MASK;
    const QRgb dark = frame->palette().color(QPalette::Dark).rgb() & RGB_MASK;
    // With equal colours layers() would fold both bevels into one entry, and the comparison could
    // not tell lowered from raised.
    QVERIFY(light != dark);

    // Two logical pixels of bevel on each side, then the face.
    const int depth = 2 * ratio;
    // The edges are sampled at their middle, away from the corners where light and dark sides
    // meet.
    const int midX = image.width() / 2;
    const int midY = image.height() / 2;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    struct Edge {
        const char *name;
        QPoint start;
        QPoint step;
        QList<QRgb> expected; // outer bevel first, then inner bevel
    };
    // Each step points inward from the outermost pixel. A lowered bevel is dark at the top and
    // left and light at the bottom and right; a raised one is the reverse, hence the swapped order
    // on opposite sides.
    const Edge edges[] = {
        {"top", {midX, 0}, {0, 1}, {dark, light}},
        {"left", {0, midY}, {1, 0}, {dark, light}},
        {"bottom", {midX, bottom}, {0, -1}, {light, dark}},
        {"right", {right, midY}, {-1, 0}, {light, dark}},
    };
    for (const Edge &edge : edges) {
        const QList<QRgb> found = layers(image, edge.start, edge.step, depth);
        QVERIFY2(found == edge.expected,
                 qPrintable(QStringLiteral("%1 edge: %2, expected %3")
                                .arg(QLatin1String(edge.name), describe(found), describe(edge.expected))));
    }
}

void AboutBoxTest::programIconIsStretchedWithoutSmoothing()
{
    runModal(*m_dialog, [this] {
        const QLabel *icon = label(m_dialog, QStringLiteral("ProgramIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->parentWidget(), panel(m_dialog));
        QCOMPARE(icon->geometry(), QRect(32, 24, 33, 33));

        const QPixmap shown = icon->pixmap();
        // The pixmap must match the screen's pixel ratio; otherwise Qt would scale it again when
        // painting, and the icon would lose its sharpness.
        QCOMPARE(shown.devicePixelRatio(), m_dialog->devicePixelRatioF());
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(33, 33));

        // Enlarging pixel art without smoothing makes no colour of its own.
        const QImage picture(QStringLiteral(":/sorvani/icon/sorvani-32.xpm"));
        // A picture that failed to load has no size and stops here, before pixel(31, 31) could
        // fall outside it.
        QCOMPARE(picture.size(), QSize(32, 32));
        QSet<QRgb> pictureColours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                pictureColours.insert(picture.pixel(x, y));
        QSet<QRgb> shownColours;
        const QImage shownImage = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shownImage.height(); ++y)
            for (int x = 0; x < shownImage.width(); ++x)
                shownColours.insert(shownImage.pixel(x, y));
        // Equality works both ways: a blended colour would be an extra entry, and a colour lost in
        // scaling would be a missing one.
        QCOMPARE(shownColours, pictureColours);

        // Corners as in the picture: white highlight top left, grey shadow bottom right.
        QCOMPARE(shownImage.pixel(0, 0), picture.pixel(0, 0));
        QCOMPARE(shownImage.pixel(shownImage.width() - 1, shownImage.height() - 1), picture.pixel(31, 31));
    });
}

void AboutBoxTest::focusIsOnOkWhenShown()
{
    // The second round shows that the focus is on OK again when the same dialog object is
    // reopened.
    for (int showing = 1; showing <= 2; ++showing) {
        const int result = runModal(*m_dialog, [this] {
            QCOMPARE(QApplication::focusWidget(), okButton(m_dialog));
            // Tab has to lead back to OK, which means no other control takes part in the tab
            // order.
            press(*m_dialog, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), okButton(m_dialog));
        });
        QCOMPARE(result, StillOpen);
    }
}

void AboutBoxTest::endings_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::NoModifier);
    // Qt marks keys of the number pad with KeypadModifier, so the row sends the key the way a
    // keyboard would.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Esc, the cancel button") << Qt::Key_Escape << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Space on OK") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::NoModifier);
}

void AboutBoxTest::endings()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QSignalSpy clicks(okButton(m_dialog), &QPushButton::clicked);
    const int ended = runModal(*m_dialog, [&] { press(*m_dialog, key, modifiers); });
    QCOMPARE(ended, int(QDialog::Accepted));
    // Exactly one click shows that each key, Esc included, ends the dialog through the OK button
    // and not past it, and that none triggers it twice.
    QCOMPARE(clicks.size(), 1);
    QVERIFY(m_dialog->isHidden());

    // Hidden, not destroyed: a click ends the next showing the same way.
    const int again = runModal(*m_dialog, [this] { QTest::mouseClick(okButton(m_dialog), Qt::LeftButton); });
    QCOMPARE(again, int(QDialog::Accepted));
}

void AboutBoxTest::closeBoxGivesTwo()
{
    // QWindow::close() goes the way of a click on the close box: a close
    // request from the window system.
    const int ended = runModal(*m_dialog, [this] { QVERIFY(m_dialog->windowHandle()->close()); });
    // The close box has a result of its own, while Esc counts as OK. QDialog alone would return
    // Rejected for both.
    QCOMPARE(ended, TAboutBox::CloseBoxResult);
    QVERIFY(m_dialog->isHidden());

    // The result of the close box must not stick: the next showing ends with its own.
    const int again = runModal(*m_dialog, [this] { press(*m_dialog, Qt::Key_Escape); });
    QCOMPARE(again, int(QDialog::Accepted));
}

void AboutBoxTest::firstShowingIsCentredOnTheScreen()
{
    // The owner sits in a corner: the box centres on the screen, not over it,
    // with its frame.
    m_owner->setGeometry(10, 10, 100, 80);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));

    QRect shownAt;
    QSize clientSize;
    // The geometry is copied out while the dialog is on screen and judged after the showing.
    runModal(*m_dialog, [&] {
        shownAt = m_dialog->frameGeometry();
        clientSize = m_dialog->size();
    });
    const QRect screen = m_owner->screen()->availableGeometry();
    QCOMPARE(clientSize, QSize(298, 213));
    // One pixel of tolerance on each axis, since QRect::center() works in whole numbers and drops
    // halves.
    QVERIFY2(qAbs(shownAt.center().x() - screen.center().x()) <= 1
                 && qAbs(shownAt.center().y() - screen.center().y()) <= 1,
             qPrintable(QStringLiteral("box centre (%1, %2), screen centre (%3, %4)")
                            .arg(shownAt.center().x())
                            .arg(shownAt.center().y())
                            .arg(screen.center().x())
                            .arg(screen.center().y())));
}

void AboutBoxTest::reopensWhereTheUserLeftIt_data()
{
    QTest::addColumn<bool>("closedByCloseBox");
    QTest::newRow("closed with OK") << false;
    QTest::newRow("closed with the close box") << true;
}

void AboutBoxTest::reopensWhereTheUserLeftIt()
{
    QFETCH(bool, closedByCloseBox);
    const QPoint movedTo(40, 30);

    QPoint firstPlace;
    runModal(*m_dialog, [&] {
        firstPlace = m_dialog->pos();
        // If the dialog opened at the target by itself, finding it there later would prove
        // nothing.
        QVERIFY(firstPlace != movedTo);
        m_dialog->move(movedTo);
        // The window system may carry out the move later, so this waits for the frame to arrive
        // before the dialog is closed.
        QTRY_COMPARE(m_dialog->windowHandle()->framePosition(), movedTo);
        if (closedByCloseBox)
            m_dialog->windowHandle()->close();
        else
            press(*m_dialog, Qt::Key_Return);
    });
    // A failed check inside the step returns only from the lambda, so the test itself has to stop
    // here.
    if (QTest::currentTestFailed())
        return;

    // The third showing follows one in which nobody moved the box, so the place must also outlast
    // a showing without a move.
    for (int showing = 2; showing <= 3; ++showing) {
        QPoint reopenedAt;
        runModal(*m_dialog, [&] { reopenedAt = m_dialog->windowHandle()->framePosition(); });
        QCOMPARE(reopenedAt, movedTo);
    }
}

SORVANI_WIDGET_TEST(AboutBoxTest)

#include "AboutBoxTest.moc"
