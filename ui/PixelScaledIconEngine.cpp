// SPDX-License-Identifier: MIT
#include "PixelScaledIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintDevice>
#include <QPixmap>

PixelScaledIconEngine::PixelScaledIconEngine(const QImage &normal, const QImage &disabled, int largestFactor)
    : m_normal(normal), m_disabled(disabled), m_largestFactor(largestFactor)
{
    addEnlargement(1);
}

void PixelScaledIconEngine::addEnlargement(int factor)
{
    const auto enlarged = [factor](const QImage &cell) {
        return QPixmap::fromImage(
            cell.scaled(cell.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    };
    m_pictures.addPixmap(enlarged(m_normal), QIcon::Normal);
    m_pictures.addPixmap(enlarged(m_disabled), QIcon::Disabled);
    m_made |= 1u << factor;
}

void PixelScaledIconEngine::provideFor(const QSize &size)
{
    // Qt's pixmap engine compares areas: it takes the smallest picture whose
    // area reaches the requested one, else the largest.
    const qint64 wanted = qint64(size.width()) * size.height();
    int factor = 1;
    while (factor < m_largestFactor) {
        const QSize enlarged = m_normal.size() * factor;
        if (qint64(enlarged.width()) * enlarged.height() >= wanted)
            break;
        ++factor;
    }
    if (!(m_made & (1u << factor)))
        addEnlargement(factor);
}

QPixmap PixelScaledIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // `size` is in device pixels: QIcon has multiplied the size in logical
    // pixels by the ratio before asking, and at ratio 1 it hands the request
    // to its engine unchanged.
    provideFor(size);
    return m_pictures.pixmap(size, 1.0, mode, state);
}

QSize PixelScaledIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // The size of the picture Qt's engine makes for the request (it shrinks
    // the picture it picks to fit), so both stay in step.
    return pixmap(size, mode, state).size();
}

void PixelScaledIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // As Qt's pixmap engine paints: a picture for the device's pixels.
    const QPaintDevice *device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QList<QSize> PixelScaledIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (state != QIcon::Off || (mode != QIcon::Normal && mode != QIcon::Disabled))
        return sizes;
    for (int factor = 1; factor <= m_largestFactor; ++factor)
        sizes.append(m_normal.size() * factor);
    return sizes;
}

QIconEngine *PixelScaledIconEngine::clone() const
{
    return new PixelScaledIconEngine(*this);
}

QString PixelScaledIconEngine::key() const
{
    return QStringLiteral("PixelScaledIconEngine");
}

bool PixelScaledIconEngine::isNull()
{
    return m_normal.isNull();
}
