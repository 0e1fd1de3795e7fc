/*
 * Group box frames are drawn into a transparent image first, so that the pixels inside the outline
 * can be erased before the result reaches the widget. The outline is found by scanning the image's
 * middle column and middle row inwards from both ends. Other primitives go straight to the base
 * style.
 */
#include "outlineonlystyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

namespace {

// Where a drawn outline runs: the first pixel from either end of the line through the picture's
// middle that is clearly drawn, not only shaded.
constexpr int drawnAlpha = 0x20;

// `to` is exclusive, so a backward scan passes -1 to include pixel 0; -1 is also the result when
// nothing reaches the threshold.
template <typename Alpha> int firstDrawn(int from, int to, int step, Alpha alpha)
{
    for (int at = from; at != to; at += step)
        if (alpha(at) >= drawnAlpha)
            return at;
    return -1;
}

} // namespace

OutlineOnlyStyle::OutlineOnlyStyle(QObject *owner)
{
    setParent(owner);
}

void OutlineOnlyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // An empty rectangle would give a null image, which cannot be painted on.
    if (element != PE_FrameGroupBox || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame is drawn apart, then everything within its outline is cleared.
    const qreal ratio = painter->device()->devicePixelRatioF();
    QImage frame((QSizeF(option->rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    {
        // This painter must end with its block, before the pixels are read and a second painter
        // opens on the image.
        QPainter drawing(&frame);
        drawing.translate(-option->rect.topLeft());
        QProxyStyle::drawPrimitive(element, option, &drawing, widget);
    }
    const int middleColumn = frame.width() / 2;
    const int middleRow = frame.height() / 2;
    auto down = [&](int row) { return qAlpha(frame.pixel(middleColumn, row)); };
    auto across = [&](int column) { return qAlpha(frame.pixel(column, middleRow)); };
    const int top = firstDrawn(0, frame.height(), 1, down);
    const int bottom = firstDrawn(frame.height() - 1, -1, -1, down);
    const int left = firstDrawn(0, frame.width(), 1, across);
    const int right = firstDrawn(frame.width() - 1, -1, -1, across);
    // At least one pixel must lie between opposite edges.
    if (top >= 0 && left >= 0 && bottom - top > 1 && right - left > 1) {
        QPainter clearing(&frame);
        clearing.setCompositionMode(QPainter::CompositionMode_Clear);
        // The edges are in device pixels, so the image's ratio is undone: at ratio 2, edges 0 and
        // 199 clear 1 to 198.
        clearing.scale(1 / ratio, 1 / ratio);
        clearing.fillRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1)), Qt::transparent);
    }
    painter->drawImage(option->rect.topLeft(), frame);
}
