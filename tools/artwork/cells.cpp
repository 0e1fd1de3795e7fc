#include "cells.h"

#include "palette.h"

#include <QPainter>

namespace {

// Sizes in pixels of the 1x pictures; the painter scales them for the @2x ones.
constexpr qreal holeRadius = 20;        // leaves 4 pixels of blue around the hole
constexpr qreal outlineShare = 0.1;     // the counter's black rim, as a share of its radius
constexpr qreal highlightShare = 0.17;  // the white highlight's radius, as a share
constexpr qreal highlightOffset = 0.42; // its centre, up and to the left of the counter's centre

QRgb colourOf(Counter counter)
{
    return counter == Counter::yellow ? yellow : red;
}

void paintCounterAt(QPainter &painter, QPointF centre, qreal radius, Counter counter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(black));
    painter.drawEllipse(centre, radius, radius);
    const qreal body = radius * (1 - outlineShare);
    painter.setBrush(QColor(colourOf(counter)));
    painter.drawEllipse(centre, body, body);
    const qreal highlight = radius * highlightShare;
    const QPointF spot = centre - QPointF(radius * highlightOffset, radius * highlightOffset);
    painter.setBrush(QColor(white));
    painter.drawEllipse(spot, highlight, highlight);
}

QImage canvas(int size, int scale, QRgb ground)
{
    QImage image(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

} // namespace

QImage cellPicture(std::optional<Counter> counter, int scale)
{
    QImage image = canvas(cellSize, scale, blue);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QPointF centre(cellSize / 2.0, cellSize / 2.0);
        if (counter) {
            paintCounterAt(painter, centre, holeRadius, *counter);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(black));
            painter.drawEllipse(centre, holeRadius, holeRadius);
        }
    }
    return withUsedColoursOnly(palettized(image, sixteenColours()));
}

QImage counterPicture(Counter counter, int scale)
{
    QImage image = canvas(counterSize, scale, transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QPointF centre(counterSize / 2.0, counterSize / 2.0);
        paintCounterAt(painter, centre, counterSize / 2.0 - 1, counter);
    }
    return withUsedColoursOnly(palettized(image, sixteenColours()));
}
