#pragma once

#include <array>
#include <cassert>
#include <string_view>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

// The windows' fixed layouts, in twips: every control's place and size. Nothing scales with the
// window: the main window's layouts only move controls to these places, and the windows show them
// at 15 twips per pixel.

constexpr int px(int twips)
{
    return twips / 15;
}

constexpr QSize px(QSize twips)
{
    return {px(twips.width()), px(twips.height())};
}

constexpr QRect px(QRect twips)
{
    return {px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())};
}

// A control of the main window that the two layouts move. The images' sizes are their pictures'
// own; the result's height follows its text, so only its width is given.
struct Placement {
    const char *name;
    QPoint maximized;
    QPoint normal;
    QSize size;
};

// A control that stays where it is put: a tally label within its frame, a control of a dialog.
struct FixedPlacement {
    const char *name;
    QRect twips; // left, top, width, height
};

// The entry of the table for the named control, which must be in it.
template <typename Table> constexpr const auto &placementOf(const Table &table, std::string_view name)
{
    for (const auto &placement : table)
        if (name == placement.name)
            return placement;
    assert(false && "a control with no placement");
    return table.front();
}

// Places a control as its table gives it.
inline void place(QWidget *control, const FixedPlacement &placement)
{
    control->setGeometry(px(placement.twips));
}

// Main window

// A cell's left depends only on its column, its top only on its row; each shows its 48-pixel
// picture, so the cells abut.
inline constexpr std::array<int, 7> cellLeftMaximized{1080, 1800, 2520, 3240, 3960, 4680, 5400};
inline constexpr std::array<int, 7> cellLeftNormal{240, 960, 1680, 2400, 3120, 3840, 4560};
inline constexpr std::array<int, 6> cellTopMaximized{1080, 1800, 2520, 3240, 3960, 4680};
inline constexpr std::array<int, 6> cellTopNormal{240, 960, 1680, 2400, 3120, 3840};

inline constexpr std::array<Placement, 11> placements{{
    {"Image1", {1080, 960}, {240, 120}, {5145, 120}},   // top bar of the board's frame
    {"Image2", {960, 960}, {120, 120}, {120, 4560}},    // left bar
    {"Image3", {1080, 5400}, {240, 4560}, {5145, 120}}, // bottom bar
    {"Image4", {6120, 960}, {5280, 120}, {120, 4560}},  // right bar
    {"newgame", {7320, 3960}, {6000, 3000}, {1335, 495}},
    {"player1or2", {7320, 4680}, {6000, 3600}, {1335, 495}},
    {"exitbttn", {7320, 5400}, {6000, 4200}, {1335, 495}},
    {"current", {6960, 960}, {5760, 120}, {480, 480}},
    {"whowon", {6960, 960}, {5520, 120}, {2115, 0}},
    {"totalwins", {6600, 2640}, {5520, 1800}, {2295, 975}},
    {"reset", {7920, 3120}, {6840, 2280}, {855, 375}},
}};

// Within the frame totalwins; the labels of the two modes lie on top of each other.
inline constexpr std::array<FixedPlacement, 5> tallyPlacements{{
    {"yellow_", {120, 240, 1335, 255}},
    {"red_", {120, 480, 1335, 255}},
    {"player_", {120, 240, 1335, 255}},
    {"comp_", {120, 480, 1335, 255}},
    {"draw_", {120, 720, 975, 255}},
}};

// The restored window: its client area, below the menu bar, and where that lies on the screen.
inline constexpr QRect normalClientArea{675, 1410, 7920, 4815};

// Options dialog

inline constexpr QSize optionsClientSize{3630, 3615};
inline constexpr std::array<FixedPlacement, 8> optionsPlacements{{
    {"Frame1", {120, 120, 3375, 1095}},
    {"Combo1", {600, 600, 2415, 315}},
    {"showwins", {120, 1440, 1575, 255}},
    {"Frame2", {120, 1920, 2055, 1575}},
    {"difficult", {480, 2280, 1455, 255}},
    {"medium", {480, 2640, 975, 255}},
    {"easy", {480, 3000, 1455, 255}},
    {"Command1", {2400, 3000, 1095, 375}},
}};

// About box. The two pictures are at their resting places; they bounce up and down from there.

inline constexpr QSize aboutClientSize{4665, 3480};
inline constexpr std::array<FixedPlacement, 5> aboutPlacements{{
    {"Label1", {1200, 240, 2895, 1815}},
    {"Image2", {2745, 240, 480, 210}},
    {"Image1", {360, 480, 480, 480}},
    {"Label3", {1200, 2160, 2895, 615}},
    {"Command1", {3000, 2880, 1215, 375}},
}};
