// SPDX-License-Identifier: MIT
#include "look/Pictures.h"

#include "look/PixelArtIconEngine.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

namespace {

// The largest enlargement kept in a button icon: 4x covers every screen in use.
constexpr int LargestIconFactor = 4;

QString flagPath(sorvani::CurrencyIndex row)
{
    return QStringLiteral(":/sorvani/flags/%1.xpm").arg(QString::fromLatin1(sorvani::CurrencyCode(row)).toLower());
}

// `image` with every pixel of colour `transparent` made fully transparent.
QImage withTransparentColour(const QImage &image, QRgb transparent)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(line[x]) == 255 && (line[x] & RGB_MASK) == (transparent & RGB_MASK))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return result;
}

// A picture of ours, read as the format its name ends in. Qt would otherwise
// ask every image plugin installed on the machine (and so load each of them,
// with the libraries they need) whether it reads the format, before it uses
// its own XPM or PNG reader.
QImage readImage(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qsizetype dot = resourcePath.lastIndexOf(QLatin1Char('.'));
    QImageReader reader(&file, resourcePath.mid(dot + 1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QPixmap flagImage(sorvani::CurrencyIndex row)
{
    const QString path = flagPath(row);
    const QPixmap flag = QPixmap::fromImage(readImage(path));
    if (flag.isNull())
        qWarning("Cannot load the flag image %s", qPrintable(path));
    return flag;
}

QList<QPixmap> flagImages()
{
    QList<QPixmap> flags;
    flags.reserve(sorvani::CurrencyCount);
    for (sorvani::CurrencyIndex row = 0; row < sorvani::CurrencyCount; ++row)
        flags.append(flagImage(row));
    return flags;
}

QIcon twoCellIcon(const QString &resourcePath)
{
    const QImage image = readImage(resourcePath);
    if (image.isNull()) {
        qWarning("Cannot load the button image %s", qPrintable(resourcePath));
        return {};
    }
    const int cell = image.height();
    if (image.width() != 2 * cell) {
        qWarning("The button image %s is %dx%d pixels, not two square cells side by side",
                 qPrintable(resourcePath), image.width(), image.height());
        return {};
    }
    const QImage transparent = withTransparentColour(image, image.pixel(0, cell - 1));
    return QIcon(new PixelArtIconEngine(transparent.copy(0, 0, cell, cell), transparent.copy(cell, 0, cell, cell),
                                        PixelArtIconEngine::Sizes::WholeFactors, LargestIconFactor));
}

QIcon programIcon(int largestSize)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(readImage(QStringLiteral(":/sorvani/icon/sorvani-16.png"))));
    icon.addPixmap(programPicture());
    for (const int size : {48, 64, 128, 256}) {
        if (size <= largestSize)
            icon.addPixmap(QPixmap::fromImage(readImage(QStringLiteral(":/sorvani/icon/sorvani-%1.png").arg(size))));
    }
    return icon;
}

QPixmap programPicture()
{
    return QPixmap::fromImage(readImage(QStringLiteral(":/sorvani/icon/sorvani-32.xpm")));
}

QIcon pixelArtIcon(const QPixmap &picture)
{
    if (picture.isNull())
        return {};
    return QIcon(new PixelArtIconEngine(picture.toImage(), QImage(), PixelArtIconEngine::Sizes::AnySize));
}

