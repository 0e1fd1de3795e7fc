/*
 * Sizes itself to its picture, draws it unscaled, and turns a left press and release inside it
 * into clicked().
 */
#include "imagecontrol.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(const QString &name, QWidget *parent, Kind kind) : QWidget(parent), role(kind)
{
    setObjectName(name);
}

void ImageControl::setPicture(const QPixmap &picture)
{
    // Copies of a pixmap share its cache key, so setting the same picture again causes no repaint.
    if (picture.cacheKey() == shown.cacheKey())
        return;
    shown = picture;
    // A 96-pixel picture with device pixel ratio 2 makes a 48-pixel control.
    setFixedSize(shown.deviceIndependentSize().toSize());
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);
}

// A click is a press and a release on the same control, as with a button.
void ImageControl::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton;
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    if (click)
        emit clicked();
}
