// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QLabel;

// The flags' size in logical pixels.
inline constexpr int FlagSize = 32;

// What a flag square must show: the flag of a row over the menu colour
// wherever the flag is transparent, or the menu colour alone before the
// list has been used, at the window's pixel density. A flag pixel covers
// whole device pixels: flag pixel (x, y) shows at device pixel (x, y) * ratio.
class FlagPictures {
public:
    static constexpr int NoRow = -1;

    explicit FlagPictures(qreal devicePixelRatio);

    // The first way in which `icon` differs from the square of `row` (a
    // currency row, or NoRow for the empty square), or an empty text.
    QString mismatch(const QLabel *icon, int row) const;
    bool shows(const QLabel *icon, int row) const { return mismatch(icon, row).isEmpty(); }

private:
    QList<QImage> m_flags; // index row + 1
};
