#include "icon.h"

#include "palette.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace {

// What the board holds, top row first: `R` red, `Y` yellow, `.` an empty hole. The 16-pixel icon
// has room for only a few holes.
constexpr std::array<std::string_view, 2> smallBoard{
    ".Y.",
    "RYR",
};
constexpr std::array<std::string_view, 4> largeBoard{
    "....",
    "..Y.",
    ".RY.",
    "YRRY",
};

// The drawing is laid out on a 32-unit square and scaled to the icon's size.
constexpr qreal design = 32;
constexpr qreal tilt = -12;                 // degrees, about the centre
constexpr QRectF boardFace(3, 4.5, 25, 21); // before the tilt; room for the thickness to the lower right
constexpr QPointF boardDepth(1.5, 1.5);     // the board's thickness
constexpr qreal holeMargin = 1.8;           // between the face's edge and the outer holes
constexpr qreal holeShare = 0.84;           // a hole's diameter as a share of the pitch

QColor holeColour(char content)
{
    switch (content) {
    case 'R':
        return QColor(red);
    case 'Y':
        return QColor(yellow);
    default:
        return QColor(black);
    }
}

void paintBoard(QPainter &painter, std::span<const std::string_view> board, qreal outline)
{
    painter.setPen(QPen(QColor(black), outline));
    painter.setBrush(QColor(navy));
    painter.drawRoundedRect(boardFace.translated(boardDepth), 1.5, 1.5);
    painter.setBrush(QColor(blue));
    painter.drawRoundedRect(boardFace, 1.5, 1.5);

    const qreal columns = board[0].size(), rows = board.size();
    const QRectF holes = boardFace.adjusted(holeMargin, holeMargin, -holeMargin, -holeMargin);
    const QSizeF pitch(holes.width() / columns, holes.height() / rows);
    const qreal radius = std::min(pitch.width(), pitch.height()) * holeShare / 2;
    painter.setPen(Qt::NoPen);
    for (std::size_t row = 0; row < board.size(); ++row)
        for (std::size_t column = 0; column < board[row].size(); ++column) {
            const QPointF centre =
                holes.topLeft() + QPointF((column + 0.5) * pitch.width(), (row + 0.5) * pitch.height());
            painter.setBrush(holeColour(board[row][column]));
            painter.drawEllipse(centre, radius, radius);
        }
}

} // namespace

QImage iconPicture(int size, const QList<QRgb> &palette)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / design, size / design);
        painter.translate(design / 2, design / 2);
        painter.rotate(tilt);
        painter.translate(-design / 2, -design / 2);
        // One pixel of outline at every size.
        const qreal outline = design / size;
        if (size <= 16)
            paintBoard(painter, smallBoard, outline);
        else
            paintBoard(painter, largeBoard, outline);
    }
    return palettized(image, palette);
}
