// SPDX-License-Identifier: MIT
#include "look/Pictures.h"
#include "PictureColours.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QtTest>

// The button images as icons: two square cells, normal and disabled, olive
// transparent, every pixel enlarged to whole squares at any ratio, and a
// clear warning for a picture that is not two cells.

namespace {

// The colour that the button images show where they are transparent.
const QRgb Olive = qRgb(128, 128, 0);

// True if `large` is `small` with every pixel repeated as a factor x factor block.
bool isPixelEnlargement(const QImage &small, const QImage &large, int factor)
{
    const QImage a = small.convertToFormat(QImage::Format_ARGB32);
    const QImage b = large.convertToFormat(QImage::Format_ARGB32);
    // This size check also keeps the reads below inside the smaller image. At factor 2, a 20x20
    // picture needs a 40x40 one, whose last column 39 maps back to column 19.
    if (b.size() != a.size() * factor)
        return false;
    // Integer division leads a whole block back to one source pixel: at factor 2, columns 6 and 7
    // are both compared with column 3.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != a.pixel(x / factor, y / factor))
                return false;
    return true;
}

// The two cells of a button image as Qt's own icon engine holds them when
// given every enlargement up to 4x at once: olive transparent, each pixel a
// whole square.
QIcon everyEnlargement(const QString &path)
{
    // setPixel below writes a colour. In an image with a colour table it would take that value for
    // a table index, so the picture is converted first.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const int cell = image.height();
    // The bottom left pixel of the left cell names the transparent colour for both cells.
    // twoCellIcon() checks that this pixel is Olive in the button images it tests.
    const QRgb olive = image.pixel(0, cell - 1);
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // The disabled cell starts at x = cell. copy() gives the cell pixels of its own, so
        // clearing the olive ones leaves the source image as it was.
        QImage picture = image.copy(mode == QIcon::Normal ? 0 : cell, 0, cell, cell);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                if (picture.pixel(x, y) == olive)
                    picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        // A cell of 16 pixels gives pixmaps of 16, 32, 48 and 64 for this mode. FastTransformation
        // repeats pixels, where a smooth one would blend neighbours and soften the edges towards
        // the transparent part.
        for (int factor = 1; factor <= 4; ++factor)
            icon.addPixmap(QPixmap::fromImage(picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio,
                                                             Qt::FastTransformation)),
                           mode);
    }
    return icon;
}

} // namespace

// Checks twoCellIcon() in three ways: against the pixels of the picture files, against the
// reference icon from everyEnlargement(), and with pictures it must refuse. A slot whose name ends
// in _data fills the table for the slot of the same name without that ending, which then runs once
// per row. Both must agree on the column names and types.
class TwoCellIconTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoCellIcon_data();
    void twoCellIcon();
    void twoCellIconIsSharpAtDoubleRatio();
    void twoCellIconEnlargesOnDemandAsWithEveryEnlargement_data();
    void twoCellIconEnlargesOnDemandAsWithEveryEnlargement();
    void twoCellIconRejectsBadImages_data();
    void twoCellIconRejectsBadImages();
};

// Three pictures for either cell size, so that twoCellIcon() checks the file's dimensions as well
// as its pixels.
void TwoCellIconTest::twoCellIcon_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("cell");
    QTest::newRow("calculator") << QString(ButtonImage::Calculator) << ButtonImage::OwnCellSize;
    QTest::newRow("clipboard") << QString(ButtonImage::Clipboard) << ButtonImage::OwnCellSize;
    QTest::newRow("about") << QString(ButtonImage::About) << ButtonImage::OwnCellSize;
    QTest::newRow("close") << QString(ButtonImage::Close) << ButtonImage::StandardCellSize;
    QTest::newRow("help") << QString(ButtonImage::Help) << ButtonImage::StandardCellSize;
    QTest::newRow("ok") << QString(ButtonImage::Ok) << ButtonImage::StandardCellSize;
}

void TwoCellIconTest::twoCellIcon()
{
    QFETCH(QString, path);
    QFETCH(int, cell);
    const QImage source = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // With a cell of 16 the file must be 32x16. The loops below rely on this when they read the
    // right cell at cell + x.
    QCOMPARE(source.size(), QSize(2 * cell, cell));
    // Olive comes from qRgb(), which sets alpha to 255, so the corner must be opaque as well as of
    // the right colour.
    QCOMPARE(source.pixel(0, cell - 1), Olive);

    // The leading :: is needed because the test slot of the same name hides the global function
    // here.
    const QIcon icon = ::twoCellIcon(path);
    QVERIFY(!icon.isNull());
    // The ratio is given as 1.0 so that the pixmap has cell x cell device pixels whatever the
    // screen's own ratio is. Pixels can then be compared one to one with the file.
    const QImage normal = icon.pixmap(QSize(cell, cell), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(cell, cell), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(normal.size(), QSize(cell, cell));
    QCOMPARE(disabled.size(), QSize(cell, cell));
    QVERIFY2(normal != disabled, "the disabled button would look enabled");

    int picturePixels = 0;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const bool leftOlive = source.pixel(x, y) == Olive;
            const bool rightOlive = source.pixel(cell + x, y) == Olive;
            // Comparing two truth values checks both directions: an olive pixel must become
            // transparent, and a pixel of any other colour must not.
            QCOMPARE(qAlpha(normal.pixel(x, y)) == 0, leftOlive);
            QCOMPARE(qAlpha(disabled.pixel(x, y)) == 0, rightOlive);
            if (!leftOlive)
                QCOMPARE(normal.pixel(x, y), source.pixel(x, y));
            if (!rightOlive) {
                // The disabled picture is a grey outline: no colour in it.
                const QString name = colourName(disabled.pixel(x, y));
                // colourName() calls (128, 128, 128) grey, with value 0.50 and saturation 0. A
                // pixel with a value below 0.2 is black to it and fails here, even without any
                // colour.
                QVERIFY2(name == QLatin1String("grey") || name == QLatin1String("white"), qPrintable(name));
                ++picturePixels;
            }
        }
    }
    // A right cell that is olive throughout would pass the loop above, so the count has to show
    // that something is drawn: at least 17 pixels for a cell of 16.
    QVERIFY2(picturePixels > cell, "the disabled cell is (nearly) empty");
}

void TwoCellIconTest::twoCellIconIsSharpAtDoubleRatio()
{
    const QIcon icon = ::twoCellIcon(ButtonImage::About);
    const QSize cell(ButtonImage::OwnCellSize, ButtonImage::OwnCellSize);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // Both pixmaps come from the same icon, so the one at ratio 1 serves as the pattern for
        // the one at ratio 2.
        const QPixmap single = icon.pixmap(cell, 1.0, mode);
        const QPixmap doubled = icon.pixmap(cell, 2.0, mode);
        QCOMPARE(doubled.devicePixelRatio(), 2.0);
        QVERIFY2(isPixelEnlargement(single.toImage(), doubled.toImage(), 2), "blurred at ratio 2");
    }
}

void TwoCellIconTest::twoCellIconEnlargesOnDemandAsWithEveryEnlargement_data()
{
    // Requests as buttons make them (the cell at the screen's ratio) and
    // larger ones, at ratios with and without an enlargement of their own.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    // Two pictures, two sizes and six ratios make 24 rows. For a cell of 16 the larger size is 35,
    // no multiple of the cell. Ratio 1.5 falls between two enlargements, and 5.0 lies beyond the
    // largest one, 4x.
    for (const QString &path : {QString(ButtonImage::About), QString(ButtonImage::Close)}) {
        const int cell = QImage(path).height();
        for (const int size : {cell, 2 * cell + 3})
            for (const qreal ratio : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0})
                QTest::addRow("%s, %d px at %.1fx", qPrintable(path), size, ratio) << path << size << ratio;
    }
}

void TwoCellIconTest::twoCellIconEnlargesOnDemandAsWithEveryEnlargement()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const QIcon expected = everyEnlargement(path);
    const QIcon icon = ::twoCellIcon(path);
    // The icon must also report the same sizes as the reference, which holds four pixmaps for
    // either mode.
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    QCOMPARE(icon.availableSizes(QIcon::Disabled), expected.availableSizes(QIcon::Disabled));
    // The reference has no pixmap for Active, so this mode compares what both icons fall back to.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
        const QPixmap made = icon.pixmap(QSize(size, size), ratio, mode);
        const QPixmap wanted = expected.pixmap(QSize(size, size), ratio, mode);
        // Comparing images does not cover their device pixel ratio, so it is checked separately.
        QCOMPARE(made.devicePixelRatio(), wanted.devicePixelRatio());
        QCOMPARE(made.toImage(), wanted.toImage());
        QCOMPARE(icon.actualSize(QSize(size, size), mode), expected.actualSize(QSize(size, size), mode));

        // Painted into an image of that ratio, as a view paints an icon.
        const auto painted = [&](const QIcon &from) {
            // The size is in device pixels and is rounded: 35 at ratio 1.5 gives 52.5, so 53. The
            // ratio is set before the painter starts, which lets the painter work in logical
            // units, where the rectangle of size x size covers the image.
            QImage image(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // A new QImage has undefined content. Without the fill, pixels the icon leaves
            // untouched could differ between the two images by chance.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            from.paint(&painter, QRect(0, 0, size, size), Qt::AlignCenter, mode);
            return image;
        };
        QCOMPARE(painted(icon), painted(expected));
    }
}

void TwoCellIconTest::twoCellIconRejectsBadImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("warning");
    QTest::newRow("missing file") << ":/sorvani/buttons/missing.xpm"
                                  << "Cannot load the button image :/sorvani/buttons/missing.xpm";
    // This file loads, but its width equals its height instead of being twice as large, so it
    // reaches a different refusal from the missing file.
    QTest::newRow("one square cell") << ":/sorvani/flags/eur.xpm"
                                     << "The button image :/sorvani/flags/eur.xpm is 32x32 pixels, "
                                        "not two square cells side by side";
}

void TwoCellIconTest::twoCellIconRejectsBadImages()
{
    QFETCH(QString, path);
    QFETCH(QString, warning);
    // The expected warning has to be announced before the call that prints it. The test fails if
    // the message does not come or its text differs.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(::twoCellIcon(path).isNull());
}

// Supplies main() with the application object that must exist before a QPixmap is made.
QTEST_MAIN(TwoCellIconTest)

#include "TwoCellIconTest.moc"
