#pragma once

#include <QImage>
#include <QList>

class QLabel;

// What a flag square must show: the flag of a row over the menu colour
// wherever the flag is transparent, or the menu colour alone before the
// list has been used, at the window's pixel density.
class FlagPictures {
public:
    explicit FlagPictures(qreal devicePixelRatio);

    // row 0..12, or -1 for the empty square.
    bool shows(const QLabel *icon, int row) const;

private:
    QList<QImage> m_flags; // index row + 1
};
