#include "frame.h"

#include "palette.h"

#include <QPainter>

#include <array>

namespace {

// The whole frame, at 1x: its outer edge and the bars' places within it.
constexpr int frameWidth = 352;
constexpr int frameHeight = 304;
constexpr int thickness = 8;

constexpr QRect placeOf(Bar bar)
{
    switch (bar) {
    case Bar::top:
        return {thickness, 0, 343, thickness};
    case Bar::bottom:
        return {thickness, frameHeight - thickness, 343, thickness};
    case Bar::left:
        return {0, 0, thickness, frameHeight};
    case Bar::right:
        return {frameWidth - thickness, 0, thickness, frameHeight};
    }
    return {};
}

// Cross-section of a bar, one entry per pixel from the outer edge inwards. The outer band is lit
// on the top and left sides and in shadow on the bottom and right ones, which makes it look raised.
enum class Band { edge, outer, inner };
constexpr std::array<Band, thickness> crossSection{Band::edge,  Band::outer, Band::outer, Band::outer,
                                                   Band::inner, Band::inner, Band::inner, Band::edge};

QRgb colourOf(Band band, bool lit)
{
    switch (band) {
    case Band::edge:
        return black;
    case Band::outer:
        return lit ? cyan : navy;
    case Band::inner:
        return blue;
    }
    return black;
}

// The frame is painted as nested one-pixel rings. Each ring's top and left sides run the full
// length and its bottom and right sides stop one pixel short, so every corner is mitred along its
// diagonal, the diagonal itself going to the lit side.
QImage framePicture(int scale)
{
    const int width = frameWidth * scale, height = frameHeight * scale;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(black);
    QPainter painter(&image);
    for (int ring = 0; ring < thickness * scale; ++ring) {
        const Band band = crossSection[ring / scale];
        const QColor lit(colourOf(band, true)), shaded(colourOf(band, false));
        const int length = width - 2 * ring, depth = height - 2 * ring;
        painter.fillRect(QRect(ring, ring, length, 1), lit);
        painter.fillRect(QRect(ring, ring, 1, depth), lit);
        painter.fillRect(QRect(ring + 1, height - 1 - ring, length - 1, 1), shaded);
        painter.fillRect(QRect(width - 1 - ring, ring + 1, 1, depth - 1), shaded);
    }
    painter.end();
    return image;
}

} // namespace

QImage barPicture(Bar bar, int scale)
{
    const QRect place = placeOf(bar);
    const QRect scaled(place.topLeft() * scale, place.size() * scale);
    return withUsedColoursOnly(palettized(framePicture(scale).copy(scaled), sixteenColours()));
}
