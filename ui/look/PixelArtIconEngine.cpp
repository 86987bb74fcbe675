// SPDX-License-Identifier: MIT
#include "look/PixelArtIconEngine.h"

#include "look/PixelArt.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

PixelArtIconEngine::PixelArtIconEngine(const QImage &normal, const QImage &disabled, Sizes sizes, int largestFactor)
    : m_normal(normal), m_disabled(disabled), m_sizes(sizes), m_largestFactor(largestFactor)
{
    if (m_sizes == Sizes::WholeFactors)
        addPicture(m_normal.size());
}

void PixelArtIconEngine::addPicture(const QSize &size)
{
    m_pictures.addPixmap(QPixmap::fromImage(PixelArt::enlarged(m_normal, size)), QIcon::Normal);
    if (!m_disabled.isNull())
        m_pictures.addPixmap(QPixmap::fromImage(PixelArt::enlarged(m_disabled, size)), QIcon::Disabled);
    m_made.append(size);
}

void PixelArtIconEngine::provideFor(const QSize &size)
{
    QSize wanted = size;
    if (m_sizes == Sizes::WholeFactors) {
        // Qt's pixmap engine compares areas: it takes the smallest picture
        // whose area reaches the requested one, else the largest.
        const qint64 area = qint64(size.width()) * size.height();
        int factor = 1;
        while (factor < m_largestFactor) {
            const QSize enlarged = m_normal.size() * factor;
            if (qint64(enlarged.width()) * enlarged.height() >= area)
                break;
            ++factor;
        }
        wanted = m_normal.size() * factor;
    }
    if (!m_made.contains(wanted))
        addPicture(wanted);
}

QPixmap PixelArtIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // `size` is in device pixels: QIcon has multiplied the size in logical
    // pixels by the ratio before asking, and at ratio 1 it hands the request
    // to its engine unchanged.
    if (m_normal.isNull() || size.isEmpty())
        return {};
    provideFor(size);
    return m_pictures.pixmap(size, 1.0, mode, state);
}

QSize PixelArtIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // The size of the picture Qt's engine makes for the request (it shrinks
    // the picture it picks to fit), so both stay in step.
    return pixmap(size, mode, state).size();
}

void PixelArtIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // As Qt's pixmap engine paints: a picture for the device's pixels.
    const QPaintDevice *device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QList<QSize> PixelArtIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (state != QIcon::Off || (mode != QIcon::Normal && mode != QIcon::Disabled))
        return sizes;
    if (m_sizes == Sizes::AnySize)
        return {m_normal.size()};
    for (int factor = 1; factor <= m_largestFactor; ++factor)
        sizes.append(m_normal.size() * factor);
    return sizes;
}

QIconEngine *PixelArtIconEngine::clone() const
{
    return new PixelArtIconEngine(*this);
}

QString PixelArtIconEngine::key() const
{
    return QStringLiteral("PixelArtIconEngine");
}

bool PixelArtIconEngine::isNull()
{
    return m_normal.isNull();
}
