// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QImage>

// An icon of pixel art that gives the same pixmaps as a QIcon holding
// `normal` and `disabled` at every whole enlargement from 1x up to
// `largestFactor`, each made without smoothing, but makes an enlargement
// only when a pixmap of that size is first asked for. A window on a screen
// of normal density so never makes more than the 1x pictures; one at 2x adds
// the 2x pictures when it first paints the icon.
//
// Qt's own pixmap engine inside picks the picture for a request and derives
// the other modes (Active, Selected) from it; this engine only makes sure
// that the picture Qt would pick among all enlargements is there first: the
// smallest one covering the request, or the largest if none does.
class PixelScaledIconEngine : public QIconEngine {
public:
    PixelScaledIconEngine(const QImage &normal, const QImage &disabled, int largestFactor);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // Adds the enlargement that a request for `size` device pixels picks.
    void provideFor(const QSize &size);
    void addEnlargement(int factor);

    QImage m_normal;
    QImage m_disabled;
    int m_largestFactor;
    QIcon m_pictures;      // Qt's pixmap engine, holding the enlargements made so far
    unsigned m_made = 0;   // bit f: factor f is in m_pictures
};
