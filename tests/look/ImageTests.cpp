// SPDX-License-Identifier: MIT
#include "Currencies.h"
#include "look/Pictures.h"
#include "PictureColours.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSet>
#include <QtTest>

#include <string>

// What the pictures promise to the windows that show them: sizes, cells,
// colour depth, transparency and order (the button images as icons are in
// TwoCellIconTest.cpp).

namespace {

// Only resourceImage_data() looks at the kind: SmoothIcon is free of the 16-colour limit, the
// other three are held to it alike.
enum class Kind { Flag, TwoCell, PixelIcon, SmoothIcon };

const int FlagSize = 32;
const int FirstLetteringRow = 21; // below the flag's frame and its gap

// Converting to ARGB32 first makes the pixel values comparable whatever format the picture was
// stored in. Fully transparent pixels all count as one colour, whatever red, green and blue they
// carry, so 15 opaque colours plus transparency give 16.
int colourCount(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(qAlpha(argb.pixel(x, y)) == 0 ? 0u : argb.pixel(x, y));
    return int(colours.size());
}

// Counts only pixels with alpha 0, since the comparison adds 1 or 0 for each; a half-transparent
// pixel does not count. A null image has no rows and gives 0.
int transparentPixels(const QImage &image, int firstRow = 0)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = firstRow; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) == 0;
    return count;
}

// Distinct colour names in the rows from `firstRow` down.
QSet<QString> coloursBelow(const QImage &image, int firstRow)
{
    // Shades that colourName() gives the same name merge into one entry, so callers compare
    // against names and not exact values. A `firstRow` past the bottom gives an empty set.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QString> names;
    for (int y = firstRow; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            names.insert(colourName(argb.pixel(x, y)));
    return names;
}

// Shared objects mapped into this process whose path contains `part`.
QStringList mappedFiles(const QString &part)
{
    // Each line describes one mapped region, and a library usually has several, hence the check
    // for paths already found. The list is also empty when the file can't be opened, so
    // picturesLoadNoImagePlugin() first checks that it exists.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // Regions without a file behind them have no slash; indexOf() then gives -1 and this path
        // means nothing, which is why the condition below tests the line for a slash as well.
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(part) && !found.contains(path))
            found.append(path);
    }
    return found;
}

// One row of the table below. The path does double duty: it names the test row in
// resourceImage_data() and is the key everyResourceImageIsListed() compares.
struct ResourceImage
{
    const char *path;
    QSize size;
    Kind kind;
};

// Must match the files under :/sorvani exactly: a picture added to or removed from the resources
// needs the same change here. The TwoCell pictures are twice as wide as high, 32 by 16 or 36 by
// 18.
const ResourceImage ResourceImages[] = {
    {":/sorvani/flags/eur.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/ats.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/bef.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/dem.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/esp.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/fmk.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/frf.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/grd.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/iep.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/itl.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/luf.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/nlg.xpm", {32, 32}, Kind::Flag},
    {":/sorvani/flags/pte.xpm", {32, 32}, Kind::Flag},
    {ButtonImage::Calculator, {32, 16}, Kind::TwoCell},
    {ButtonImage::Clipboard, {32, 16}, Kind::TwoCell},
    {ButtonImage::About, {32, 16}, Kind::TwoCell},
    {ButtonImage::Close, {36, 18}, Kind::TwoCell},
    {ButtonImage::Help, {36, 18}, Kind::TwoCell},
    {ButtonImage::Ok, {36, 18}, Kind::TwoCell},
    {":/sorvani/icon/sorvani-16.png", {16, 16}, Kind::PixelIcon},
    {":/sorvani/icon/sorvani-32.xpm", {32, 32}, Kind::PixelIcon},
    {":/sorvani/icon/sorvani-48.png", {48, 48}, Kind::SmoothIcon},
    {":/sorvani/icon/sorvani-64.png", {64, 64}, Kind::SmoothIcon},
    {":/sorvani/icon/sorvani-128.png", {128, 128}, Kind::SmoothIcon},
    {":/sorvani/icon/sorvani-256.png", {256, 256}, Kind::SmoothIcon},
};

} // namespace

// Qt Test runs the slots in the order they are declared and feeds each slot the rows of its
// namesake ending in _data. The order matters here because a library loaded by one test stays
// mapped for the following ones.
class ImageTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: the later tests read pictures through Qt's probing reader.
    void picturesLoadNoImagePlugin();
    // Qt Test calls this before the first test, wherever it is declared, so it runs ahead of
    // picturesLoadNoImagePlugin() too. It must therefore not open a picture by path as
    // resourceImage() does, or the plugins could already be loaded when that test looks.
    void initTestCase();
    void resourceImage_data();
    void resourceImage();
    void everyResourceImageIsListed();
    void resourcesAreStoredUncompressed();
    void flagOrder_data();
    void flagOrder();
    void dutchBlueIsDarkerThanLuxembourgBlue();
    void flagTransparency_data();
    void flagTransparency();
    void programIcon_data();
    void programIcon();
};

// Checks the state of the whole process and not of one call: it loads the pictures, then searches
// the memory map for anything from Qt's imageformats directory. An image plugin loaded earlier, by
// whatever code, makes it fail too.
void ImageTests::picturesLoadNoImagePlugin()
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("no /proc/self/maps to list the loaded libraries");
    // Every picture the windows show, as they read them: the loader names
    // each file's format, so Qt does not load its image plugins (gif, ico,
    // jpeg, svg ...) to ask each whether it reads it.
    QCOMPARE(flagImages().size(), sorvani::CurrencyCount);
    for (const char *path : {ButtonImage::Calculator, ButtonImage::Clipboard, ButtonImage::About, ButtonImage::Close,
                             ButtonImage::Help, ButtonImage::Ok})
        QVERIFY(!::twoCellIcon(QString::fromLatin1(path)).isNull());
    // The leading :: is needed: inside this class the plain name means the test slot, which
    // returns nothing.
    QVERIFY(!::programIcon().isNull());
    QVERIFY(!programPicture().isNull());
    // Has to come after all the loads above, since the map shows only what is loaded at the moment
    // it is read.
    const QStringList plugins = mappedFiles(QStringLiteral("/imageformats/"));
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1Char(' '))));
}

// The tests that open :/sorvani paths directly rely on this having run. If it fails, Qt Test runs
// none of them.
void ImageTests::initTestCase()
{
    // Nothing here initialises the resources: the loader must do it itself.
    QCOMPARE(flagImages().size(), sorvani::CurrencyCount);
    // Asked only after flagImages(), because the question is whether that call made the resources
    // visible.
    QVERIFY2(QFile::exists(QStringLiteral(":/sorvani/flags/eur.xpm")),
             "the loader did not initialise the compiled-in resources");
}

// The path is also the row name, so a failure report says which picture it concerns.
void ImageTests::resourceImage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("paletted");
    for (const ResourceImage &image : ResourceImages)
        QTest::newRow(image.path) << QString::fromLatin1(image.path) << image.size
                                  << (image.kind != Kind::SmoothIcon);
}

void ImageTests::resourceImage()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, paletted);
    // Given only a path, QImage works out the format itself and may load plugins to do so. This is
    // the probing that picturesLoadNoImagePlugin() has to precede.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not load")));
    QCOMPARE(image.size(), size);
    if (paletted)
        QVERIFY2(colourCount(image) <= 16, qPrintable(QString::number(colourCount(image)) + " colours"));
}

// Comparing sets catches both directions: a file without a table row and a table row without a
// file. It covers any file below :/sorvani, not only pictures, while a row listed twice goes
// unnoticed.
void ImageTests::everyResourceImageIsListed()
{
    QSet<QString> listed;
    for (const ResourceImage &image : ResourceImages)
        listed.insert(QString::fromLatin1(image.path));
    QSet<QString> found;
    QDirIterator it(QStringLiteral(":/sorvani"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(it.next());
    QCOMPARE(found, listed);
}

void ImageTests::resourcesAreStoredUncompressed()
{
    // A compressed picture would page in a decompressor library at start-up.
    QDirIterator it(QStringLiteral(":/sorvani"), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
        ++files;
    }
    // With an empty resource tree the loop would check nothing and the test would pass, so at
    // least one file is required.
    QVERIFY(files > 0);
}

void ImageTests::flagOrder_data()
{
    // Points of each flag and the colour seen there: the stripes in their
    // order, the emblems where they sit.
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QStringList>("colours");
    // Points are column then row, counted from the top left. Points and colours pair up by
    // position and must be equally many. Upright stripes are sampled along row 10, level ones down
    // column 15; for IEP the neighbouring columns 26 and 27 give yellow and red, the two halves of
    // the dithered orange.
    const auto row = [](const char *name, int index, QList<QPoint> points, QStringList colours) {
        QTest::newRow(name) << index << points << colours;
    };
    row("EUR: stars on blue, shadow", sorvani::EUR, {{14, 14}, {14, 4}, {24, 14}, {30, 30}, {31, 0}},
        {"blue", "yellow", "yellow", "grey", "transparent"});
    row("ATS: red-white-red, eagle", sorvani::ATS, {{4, 3}, {4, 10}, {4, 16}, {15, 8}},
        {"red", "white", "red", "black"});
    row("BEF: black-yellow-red", sorvani::BEF, {{5, 10}, {15, 10}, {26, 10}}, {"black", "yellow", "red"});
    row("DEM: black-red-gold", sorvani::DEM, {{15, 3}, {15, 10}, {15, 16}}, {"black", "red", "yellow"});
    row("ESP: red-yellow-red, arms on the left", sorvani::ESP, {{25, 2}, {25, 10}, {25, 17}, {9, 9}},
        {"red", "yellow", "red", "red"});
    row("FMK: blue cross on white", sorvani::FMK, {{4, 3}, {11, 3}, {4, 10}, {22, 16}},
        {"white", "blue", "blue", "white"});
    row("FRF: blue-white-red", sorvani::FRF, {{5, 10}, {15, 10}, {26, 10}}, {"blue", "white", "red"});
    row("GRD: canton, stripes, grey band", sorvani::GRD, {{3, 2}, {20, 2}, {20, 4}, {6, 4}, {0, 28}},
        {"blue", "blue", "white", "white", "grey"});
    row("IEP: green-white-orange dither", sorvani::IEP, {{5, 10}, {15, 10}, {26, 10}, {27, 10}},
        {"green", "white", "yellow", "red"});
    row("ITL: green-white-red", sorvani::ITL, {{5, 10}, {15, 10}, {26, 10}}, {"green", "white", "red"});
    row("LUF: red-white-light blue", sorvani::LUF, {{15, 3}, {15, 10}, {15, 16}}, {"red", "white", "light blue"});
    row("NLG: red-white-blue", sorvani::NLG, {{15, 3}, {15, 10}, {15, 16}}, {"red", "white", "blue"});
    row("PTE: green-red, sphere and shield", sorvani::PTE, {{4, 10}, {26, 10}, {7, 9}, {12, 9}},
        {"green", "red", "yellow", "white"});
}

// The index selects the flag in flagImages(), so that list must keep the order of the currency
// constants. For ITL the points (5,10), (15,10) and (26,10) must read green, white, red; swapped
// stripes give the same names in another order and fail.
void ImageTests::flagOrder()
{
    QFETCH(int, row);
    QFETCH(QList<QPoint>, points);
    QFETCH(QStringList, colours);
    const QList<QPixmap> flags = flagImages();
    QCOMPARE(flags.size(), sorvani::CurrencyCount);
    const QImage flag = flags.at(row).toImage();
    // Checked before any pixel is read, as the points are only meaningful in a picture of this
    // size.
    QCOMPARE(flag.size(), QSize(FlagSize, FlagSize));
    QStringList seen;
    for (const QPoint &point : points)
        seen << colourName(flag.pixel(point));
    QCOMPARE(seen, colours);
}

void ImageTests::dutchBlueIsDarkerThanLuxembourgBlue()
{
    const QList<QPixmap> flags = flagImages();
    const QColor luxembourg = flags.at(sorvani::LUF).toImage().pixelColor(15, 16);
    const QColor netherlands = flags.at(sorvani::NLG).toImage().pixelColor(15, 16);
    // Lightness runs from 0 to 255, and the gap must be more than 30: against a Luxembourg blue of
    // 180, a Dutch blue of 149 passes and 150 fails.
    QVERIFY2(netherlands.lightness() < luxembourg.lightness() - 30,
             qPrintable(QStringLiteral("%1 vs %2").arg(netherlands.name(), luxembourg.name())));
}

void ImageTests::flagTransparency_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("lettered");
    QTest::addColumn<QString>("letteringBackground");
    QTest::newRow("EUR, no lettering") << sorvani::EUR << false << "transparent";
    // EUR has its own row above, so the loop starts at ATS. newRow() wants a null-terminated name
    // and copies it, so the temporary string need only last for this statement.
    for (int row = sorvani::ATS; row < sorvani::CurrencyCount; ++row)
        QTest::newRow(std::string(sorvani::CurrencyCode(row)).c_str()) << row << true << (row == sorvani::GRD ? "grey" : "transparent");
}

void ImageTests::flagTransparency()
{
    QFETCH(int, row);
    QFETCH(bool, lettered);
    QFETCH(QString, letteringBackground);
    const QPixmap pixmap = flagImages().at(row);
    const QImage flag = pixmap.toImage();
    // The lettering background also decides what is expected of the whole flag: grey means no
    // fully transparent pixel anywhere, transparent means at least one and a mask to go with it.
    if (letteringBackground == QLatin1String("grey")) {
        QCOMPARE(transparentPixels(flag), 0);
        QVERIFY(pixmap.mask().isNull() || transparentPixels(pixmap.mask().toImage()) == 0);
    } else {
        QVERIFY(transparentPixels(flag) > 0);
        QVERIFY2(!pixmap.mask().isNull(), "the window draws the flag through its mask");
    }
    // EUR is left out because its shadow reaches into these rows: flagOrder_data() expects grey at
    // (30,30), which is neither black nor transparent.
    if (lettered) {
        // Below the flag: black letters on the lettering background, nothing else.
        const QSet<QString> expected{QStringLiteral("black"), letteringBackground};
        // Equality demands both colours, so missing letters fail just as a stray third colour
        // does.
        QCOMPARE(coloursBelow(flag, FirstLetteringRow), expected);
    }
}

void ImageTests::programIcon_data()
{
    QTest::addColumn<int>("size");
    // These are the sizes of the icon files in ResourceImages; a size added there needs adding
    // here to be checked.
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1 pixels").arg(size))) << size;
}

void ImageTests::programIcon()
{
    QFETCH(int, size);
    const QIcon icon = ::programIcon();
    // QIcon can scale a larger picture down to the size asked for, so the size of the pixmap alone
    // would not prove that this one was supplied.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // The ratio of 1.0 keeps the pixmap at `size` pixels on high-resolution screens too, so the
    // coordinates below hold.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The same design at every size: white highlight top and left, dark grey
    // shadow bottom and right, light grey face, black euro sign in the middle.
    const int mid = size / 2;
    QCOMPARE(colourName(image.pixel(0, mid)), QStringLiteral("white"));
    QCOMPARE(colourName(image.pixel(mid, 0)), QStringLiteral("white"));
    QCOMPARE(colourName(image.pixel(size - 1, mid)), QStringLiteral("grey"));
    QCOMPARE(colourName(image.pixel(mid, size - 1)), QStringLiteral("grey"));
    // An eighth in from the corner lies inside the highlight: pixel (2,2) at size 16, (32,32) at
    // 256.
    const QColor face = image.pixelColor(size / 8, size / 8);
    QCOMPARE(colourName(face.rgb()), QStringLiteral("grey"));
    // Face and shadow are both named grey, so only their lightness tells them apart.
    QVERIFY2(image.pixelColor(size - 1, mid).lightness() < face.lightness() - 32, "no shadow");
    QCOMPARE(transparentPixels(image), 0);
    // The left stroke of the C, between the two bars.
    QCOMPARE(colourName(image.pixel(size * 10 / 32, mid)), QStringLiteral("black"));
}

// Creates the application object before the tests run; QPixmap needs one. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ImageTests)
#include "ImageTests.moc"
