// SPDX-License-Identifier: MIT
#include "FlagPictures.h"

#include "look/Pictures.h"
#include "look/WindowLook.h"

#include <QLabel>
#include <QPixmap>
#include <QtMath>

// Builds the pictures a flag label should show and compares a label with them pixel by pixel. The
// constructor stores an empty canvas first and then one per flag, in the order of flagImages().
// mismatch() therefore reads entry row + 1, and row -1 stands for the empty canvas.
FlagPictures::FlagPictures(qreal devicePixelRatio)
{
    // Rounded up: a ratio of 1.5 gives canvases of twice FlagSize.
    const int ratio = qCeil(devicePixelRatio);
    const QRgb menu = WindowLook::menuColour().rgb();
    QImage empty(QSize(FlagSize, FlagSize) * ratio, QImage::Format_RGB32);
    empty.fill(menu);
    m_flags.append(empty);
    for (const QPixmap &flag : flagImages()) {
        const QImage source = flag.toImage().convertToFormat(QImage::Format_ARGB32);
        QImage expected = empty;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                // Integer division repeats whole pixels: at ratio 2, columns 4 and 5 both show
                // source column 2.
                const QRgb pixel = source.pixel(x / ratio, y / ratio);
                expected.setPixel(x, y, qAlpha(pixel) == 0 ? menu : pixel);
            }
        }
        m_flags.append(expected);
    }
}

QString FlagPictures::mismatch(const QLabel *icon, int row) const
{
    const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage &expected = m_flags.at(row + 1);
    // Must come first, as the loops index both images by the size of the shown one.
    if (shown.size() != expected.size())
        return QString("canvas of %1 x %2").arg(shown.width()).arg(shown.height());
    for (int y = 0; y < shown.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // Leaves out the alpha byte, which carries no meaning in RGB32.
            if (qRed(a[x]) != qRed(b[x]) || qGreen(a[x]) != qGreen(b[x]) || qBlue(a[x]) != qBlue(b[x]))
                return QString("row %1 device pixel (%2,%3)").arg(row).arg(x).arg(y);
        }
    }
    return {};
}
