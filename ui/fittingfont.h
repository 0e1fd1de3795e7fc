#pragma once

#include <QFont>
#include <QWidget>

// The dialogs' controls have fixed sizes made for a small system font. Where the system's font is
// larger, the window's font shrinks half a point at a time until `fits()` holds, so that no caption
// or text is cut off; it never goes below the smallest readable size.
template <typename Fits> void shrinkFontToFit(QWidget *window, Fits fits)
{
    constexpr qreal smallest = 6.0;
    QFont font = window->font();
    while (!fits() && font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        window->setFont(font);
    }
}
