// SPDX-License-Identifier: MIT
// Draws every picture of the program at 1x and 4x on the window colour into
// one PNG, so that a person can check at a glance that each one reads well.
//
//   QT_QPA_PLATFORM=offscreen sorvani_contact_sheet docs/contact-sheet.png

#include "Currencies.h"
#include "look/Pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

constexpr int Zoom = 4;
constexpr int Margin = 16;
constexpr int Gap = 8;
constexpr int SheetWidth = 1080;

// Lays pictures out left to right in rows, each under its name.
class Sheet
{
public:
    explicit Sheet(QImage &image) : m_painter(&image), m_labelHeight(m_painter.fontMetrics().height())
    {
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

    void heading(const QString &text)
    {
        newRow();
        QFont bold = m_painter.font();
        bold.setBold(true);
        m_painter.save();
        m_painter.setFont(bold);
        m_painter.drawText(Margin, m_y + m_labelHeight, text);
        m_painter.restore();
        m_y += m_labelHeight + Gap;
    }

    // One entry: its name, then the pixmaps side by side at 1x, then at Zoom x.
    void entry(const QString &name, const QList<QPixmap> &pixmaps, bool zoomed = true)
    {
        int width = 0;
        int height = 0;
        for (const QPixmap &pixmap : pixmaps) {
            width += pixmap.width() + Gap;
            height = qMax(height, pixmap.height());
        }
        const int zoomedWidth = zoomed ? width * Zoom : 0;
        const int entryWidth = std::max({width, zoomedWidth, m_painter.fontMetrics().horizontalAdvance(name)});
        if (m_x + entryWidth > SheetWidth - Margin)
            newRow();

        m_painter.drawText(m_x, m_y + m_painter.fontMetrics().ascent(), name);
        int y = m_y + m_labelHeight + 4;
        int x = m_x;
        for (const QPixmap &pixmap : pixmaps) {
            m_painter.drawPixmap(x, y, pixmap);
            x += pixmap.width() + Gap;
        }
        y += height + Gap;
        if (zoomed) {
            x = m_x;
            for (const QPixmap &pixmap : pixmaps) {
                m_painter.drawPixmap(QRect(x, y, pixmap.width() * Zoom, pixmap.height() * Zoom), pixmap);
                x += (pixmap.width() + Gap) * Zoom;
            }
            y += height * Zoom;
        }
        m_x += entryWidth + 2 * Gap;
        m_rowBottom = qMax(m_rowBottom, y);
    }

    int bottom() const { return qMax(m_y, m_rowBottom) + Margin; }

private:
    void newRow()
    {
        m_y = qMax(m_y, m_rowBottom + (m_rowBottom > 0 ? 2 * Gap : 0));
        m_rowBottom = m_y;
        m_x = Margin;
    }

    QPainter m_painter;
    int m_labelHeight;
    int m_x = Margin;
    int m_y = Margin;
    int m_rowBottom = 0;
};

// Draws the sheet from the top of `image` and returns the height it used.
int drawSheet(QImage &image)
{
    Sheet sheet(image);

    sheet.heading(QStringLiteral("Flags (32 x 32): 1x, 4x"));
    const QList<QPixmap> flags = flagImages();
    for (sorvani::CurrencyIndex row = 0; row < sorvani::CurrencyCount; ++row) {
        const auto label = sorvani::CurrencyNames[row];
        sheet.entry(QString::fromUtf8(label.data(), qsizetype(label.size())), {flags.at(row)});
    }

    sheet.heading(QStringLiteral("Button images: enabled and disabled cell, 1x, 4x"));
    const struct
    {
        const char *name;
        const char *path;
    } buttons[] = {
        {"calculator", ButtonImage::Calculator}, {"clipboard", ButtonImage::Clipboard},
        {"about", ButtonImage::About},           {"close", ButtonImage::Close},
        {"help", ButtonImage::Help},             {"ok", ButtonImage::Ok},
    };
    for (const auto &button : buttons) {
        const QIcon icon = twoCellIcon(QString::fromLatin1(button.path));
        const QSize cell = icon.availableSizes().value(0);
        sheet.entry(QString::fromLatin1(button.name),
                    {icon.pixmap(cell, 1.0, QIcon::Normal), icon.pixmap(cell, 1.0, QIcon::Disabled)});
    }

    sheet.heading(QStringLiteral("Program icon: 16, 32 at 1x and 4x; 48, 64, 128, 256 at 1x"));
    const QIcon icon = programIcon();
    for (const int size : {16, 32})
        sheet.entry(QStringLiteral("%1 px").arg(size), {icon.pixmap(QSize(size, size), 1.0)});
    for (const int size : {48, 64, 128, 256})
        sheet.entry(QStringLiteral("%1 px").arg(size), {icon.pixmap(QSize(size, size), 1.0)}, false);
    return sheet.bottom();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: sorvani_contact_sheet OUTPUT.png\n";
        return 2;
    }

    // The window background: the colour of menus in the Fusion style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor background = fusion->standardPalette().color(QPalette::Window);

    // Draw on a page taller than needed, then keep the part that was used.
    QImage page(SheetWidth, 4000, QImage::Format_RGB32);
    page.fill(background);
    const QImage sheet = page.copy(0, 0, SheetWidth, drawSheet(page));

    if (!sheet.save(arguments.at(1), "PNG")) {
        QTextStream(stderr) << "cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    return 0;
}
