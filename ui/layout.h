#pragma once

#include <array>

#include <QPoint>
#include <QWidget>

// The main window's two fixed layouts, in twips. Nothing scales with the window: a layout only
// moves controls to these places, and the window shows them at 15 twips per pixel.

constexpr int px(int twips)
{
    return twips / 15;
}

// Places a control by its design's left, top, width and height in twips.
inline void setTwipsGeometry(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(px(left), px(top), px(width), px(height));
}

struct Placement {
    const char *name;
    QPoint maximized;
    QPoint normal;
};

// A cell's left depends only on its column, its top only on its row.
inline constexpr std::array<int, 7> cellLeftMaximized{1080, 1800, 2520, 3240, 3960, 4680, 5400};
inline constexpr std::array<int, 7> cellLeftNormal{240, 960, 1680, 2400, 3120, 3840, 4560};
inline constexpr std::array<int, 6> cellTopMaximized{1080, 1800, 2520, 3240, 3960, 4680};
inline constexpr std::array<int, 6> cellTopNormal{240, 960, 1680, 2400, 3120, 3840};

inline constexpr std::array<Placement, 11> placements{{
    {"Image1", {1080, 960}, {240, 120}},   // top bar of the board's frame
    {"Image2", {960, 960}, {120, 120}},    // left bar
    {"Image3", {1080, 5400}, {240, 4560}}, // bottom bar
    {"Image4", {6120, 960}, {5280, 120}},  // right bar
    {"newgame", {7320, 3960}, {6000, 3000}},
    {"player1or2", {7320, 4680}, {6000, 3600}},
    {"exitbttn", {7320, 5400}, {6000, 4200}},
    {"current", {6960, 960}, {5760, 120}},
    {"whowon", {6960, 960}, {5520, 120}},
    {"totalwins", {6600, 2640}, {5520, 1800}},
    {"reset", {7920, 3120}, {6840, 2280}},
}};

// The restored window: its client area and where that lies on the screen.
inline constexpr QPoint normalWindowPosition{675, 1410};
inline constexpr int normalClientWidth = 7920;
inline constexpr int normalClientHeight = 4815;
