// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QImage>

// An icon of pixel art that makes its enlargements (PixelArt::enlarged) only
// when a pixmap of that size is first asked for. A window on a screen of
// normal density so never makes more than the 1x pictures; one at 2x adds
// the 2x pictures when it first paints the icon.
//
// Qt's own pixmap engine inside picks the picture for a request and derives
// the modes it has no picture for (Active, Selected, and Disabled where no
// `disabled` picture is given) from it, as for any icon; this engine only
// makes sure that the picture Qt should pick is there first:
//  - WholeFactors: the enlargements by 1x up to `largestFactor`, the same
//    pixmaps as a QIcon given all of them at once: Qt picks the smallest one
//    covering the request, or the largest if none does;
//  - AnySize: the picture at exactly the size asked for, for pictures that
//    come at one size only, such as the style's message box icons.
class PixelArtIconEngine : public QIconEngine {
public:
    enum class Sizes { WholeFactors, AnySize };

    PixelArtIconEngine(const QImage &normal, const QImage &disabled, Sizes sizes, int largestFactor = 4);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // Adds the picture that a request for `size` device pixels picks.
    void provideFor(const QSize &size);
    void addPicture(const QSize &size);

    QImage m_normal;
    QImage m_disabled; // null: Qt greys the normal picture
    Sizes m_sizes;
    int m_largestFactor;
    QIcon m_pictures;     // Qt's pixmap engine, holding the pictures made so far
    QList<QSize> m_made;
};
