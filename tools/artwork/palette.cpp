/*
 * Builds two fixed colour tables and maps painted pixels onto them. palettized gives every pixel
 * the index of one entry, and withUsedColoursOnly can then drop the unused entries and renumber
 * the pixels to match. An entry's position matters throughout, since pixels store it and it
 * settles ties.
 */
#include "palette.h"

#include <cassert>
#include <limits>
#include <vector>

QList<QRgb> sixteenColours()
{
    return {black,      0xff800000, 0xff008000, 0xff808000, navy, 0xff800080,  0xff008080, 0xffc0c0c0,
            0xff808080, red,        0xff00ff00, yellow,     blue, transparent, cyan,       white};
}

QList<QRgb> twoHundredFiftySixColours()
{
    QList<QRgb> palette = sixteenColours();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    // The cube brings the table to 16 + 216 = 232 entries, so this adds 24 greys, from 8 in steps
    // of 10 up to 238.
    for (int step = 0; palette.size() < 256; ++step)
        palette.append(qRgb(8 + 10 * step, 8 + 10 * step, 8 + 10 * step));
    assert(palette.size() == 256);
    return palette;
}

namespace {

// The squared distance ranks colours as the true one would, and its maximum, 3 * 255 * 255 =
// 195075, fits an int.
int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// Ties go to the earlier entry, so the result never depends on anything but the palette's order.
int nearest(QRgb colour, const QList<QRgb> &palette, int transparentIndex)
{
    if (qAlpha(colour) < 128 && transparentIndex >= 0)
        return transparentIndex;
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 0; index < palette.size(); ++index) {
        // The transparent entry has black's red, green and blue, so it must not stand as a match
        // for dark pixels.
        if (qAlpha(palette[index]) != 255)
            continue;
        const int d = distance(colour, palette[index]);
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    assert(best >= 0);
    return best;
}

} // namespace

QImage palettized(const QImage &painted, const QList<QRgb> &palette)
{
    assert(!palette.isEmpty() && palette.size() <= 256);
    int transparentIndex = -1;
    for (int index = 0; index < palette.size(); ++index)
        if (qAlpha(palette[index]) == 0)
            transparentIndex = index;

    // ARGB32 keeps colours unmultiplied by alpha, so a half-covered red edge pixel is compared as
    // full red and not as a darker shade.
    const QImage source = painted.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = static_cast<uchar>(nearest(in[x], palette, transparentIndex));
    }
    return result;
}

QImage withUsedColoursOnly(const QImage &picture)
{
    assert(picture.format() == QImage::Format_Indexed8);
    const QList<QRgb> table = picture.colorTable();
    // Pixels serve as subscripts here, so each must be below the table's size, as palettized
    // ensures.
    std::vector<bool> used(table.size(), false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            used[picture.constScanLine(y)[x]] = true;

    std::vector<uchar> newIndex(table.size(), 0);
    QList<QRgb> kept;
    for (int index = 0; index < table.size(); ++index)
        if (used[index]) {
            // The size is read before the append: if entries 0, 4 and 13 are in use, they become
            // 0, 1 and 2.
            newIndex[index] = static_cast<uchar>(kept.size());
            kept.append(table[index]);
        }

    QImage result(picture.size(), QImage::Format_Indexed8);
    result.setColorTable(kept);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *in = picture.constScanLine(y);
        uchar *out = result.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            out[x] = newIndex[in[x]];
    }
    return result;
}
