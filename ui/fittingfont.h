#pragma once

#include <array>
#include <iterator>

#include <QFont>
#include <QWidget>

// Controls of fixed sizes made for a small system font. Where the system's font is larger, the
// controls' shared font shrinks half a point at a time until `fits()` holds, so that no caption or
// text is cut off; it never goes below the smallest readable size. They all take the first one's
// font as it shrinks.
template <typename Controls, typename Fits> void shrinkSharedFontToFit(const Controls &controls, Fits fits)
{
    constexpr qreal smallest = 6.0;
    QFont font = (*std::begin(controls))->font();
    while (!fits() && font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        for (QWidget *control : controls)
            control->setFont(font);
    }
}

// The same for a dialog, whose controls all take the window's font.
template <typename Fits> void shrinkFontToFit(QWidget *window, Fits fits)
{
    shrinkSharedFontToFit(std::array{window}, fits);
}
