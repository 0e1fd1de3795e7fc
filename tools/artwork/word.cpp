/*
 * Draws a short word from two hand-made bitmaps of text rows, one for each scale. wordPicture
 * fills the ground and picks the bitmap, and paintLetters then sets one black pixel for each '#'.
 * Nothing is antialiased or enlarged, so the picture holds just two colours.
 */
#include "word.h"

#include "palette.h"

#include <QPainter>

#include <array>
#include <cassert>
#include <span>
#include <string_view>

namespace {

constexpr int wordWidth = 32;
constexpr int wordHeight = 14;

// The letters, '#' for ink, top row first. Each set starts 4 pixels (1x) from the left and 2 rows
// from the top; the letters stand 2 pixels apart and share the baseline at row 11.
// clang-format off
constexpr std::array<std::string_view, 10> letters1x{
    "...###                  ",
    "..##..                  ",
    "..##..                  ",
    "######  ##...##  ##.###.",
    "..##..  ##...##  ###..##",
    "..##..  ##...##  ##...##",
    "..##..  ##...##  ##...##",
    "..##..  ##...##  ##...##",
    "..##..  ##..###  ##...##",
    "..##..  .###.##  ##...##",
};

// Twice the rows and columns of the small set, 48 x 20 against 24 x 10, so both fill the same
// share of the picture. Its last row lands on pixel row 4 + 19 = 23, the lower half of what is row
// 11 at 1x.
constexpr std::array<std::string_view, 20> letters2x{
    "......######                                    ",
    ".....#######                                    ",
    "....#####...                                    ",
    "....####....                                    ",
    "....####....                                    ",
    "....####....                                    ",
    "############    ####......####    ####..#####...",
    "############    ####......####    ####.########.",
    "....####....    ####......####    ######...####.",
    "....####....    ####......####    #####.....####",
    "....####....    ####......####    ####......####",
    "....####....    ####......####    ####......####",
    "....####....    ####......####    ####......####",
    "....####....    ####......####    ####......####",
    "....####....    ####......####    ####......####",
    "....####....    ####......####    ####......####",
    "....####....    ####.....#####    ####......####",
    "....####....    .####...######    ####......####",
    "....####....    .########.####    ####......####",
    "....####....    ...#####..####    ####......####",
};
// clang-format on

void paintLetters(QPainter &painter, std::span<const std::string_view> letters, int scale)
{
    // Only the margin is multiplied by the scale, to (8, 4) at 2x; each character stays one pixel,
    // as the larger set already has the detail. Dots and spaces both leave the ground showing.
    const QPoint origin(4 * scale, 2 * scale);
    for (std::size_t row = 0; row < letters.size(); ++row)
        for (std::size_t column = 0; column < letters[row].size(); ++column)
            if (letters[row][column] == '#')
                painter.fillRect(QRect(origin + QPoint(int(column), int(row)), QSize(1, 1)), QColor(black));
}

} // namespace

QImage wordPicture(int scale)
{
    assert(scale == 1 || scale == 2);
    QImage image(wordWidth * scale, wordHeight * scale, QImage::Format_RGB888);
    image.fill(QColor(wordGrey));
    QPainter painter(&image);
    // The two arrays differ in type because their lengths differ, so one is made a span explicitly
    // to give both branches a common type.
    paintLetters(painter, scale == 1 ? std::span<const std::string_view>(letters1x) : letters2x, scale);
    // Painting has to finish before the image is handed back, while the painter still refers to
    // it.
    painter.end();
    return image;
}
