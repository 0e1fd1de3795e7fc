#include "icofile.h"

#include <QDataStream>
#include <QIODevice>

#include <cassert>

// The file is an ICONDIR, one ICONDIRENTRY per image, then each image as a headless bitmap: a
// BITMAPINFOHEADER whose height counts the colour bitmap and the mask together, the palette, the
// colour bitmap and the one-bit mask, both bottom-up with rows padded to four bytes. All numbers are
// little-endian.

namespace {

constexpr int directorySize = 6;
constexpr int entrySize = 16;
constexpr int headerSize = 40;

int rowBytes(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

int imageBytes(const IconEntry &entry)
{
    const int width = entry.picture.width(), height = entry.picture.height();
    return headerSize + 4 * (1 << entry.bitsPerPixel) +
           (rowBytes(width, entry.bitsPerPixel) + rowBytes(width, 1)) * height;
}

QByteArray colourRow(const QImage &picture, int y, int bitsPerPixel)
{
    QByteArray row(rowBytes(picture.width(), bitsPerPixel), '\0');
    const uchar *indexes = picture.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
        if (bitsPerPixel == 8)
            row[x] = char(indexes[x]);
        else
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? indexes[x] << 4 : indexes[x]));
    }
    return row;
}

QByteArray maskRow(const QImage &picture, int y)
{
    QByteArray row(rowBytes(picture.width(), 1), '\0');
    const uchar *indexes = picture.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x)
        if (qAlpha(picture.color(indexes[x])) == 0)
            row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    return row;
}

void writeRow(QDataStream &out, const QByteArray &row)
{
    out.writeRawData(row.constData(), int(row.size()));
}

void writeImage(QDataStream &out, const IconEntry &entry)
{
    const QImage &picture = entry.picture;
    const int colours = 1 << entry.bitsPerPixel;
    // BITMAPINFOHEADER
    out << quint32(headerSize) << qint32(picture.width()) << qint32(2 * picture.height());
    out << quint16(1) << quint16(entry.bitsPerPixel); // planes, bits per pixel
    out << quint32(0);                                // no compression
    out << quint32(imageBytes(entry) - headerSize - 4 * colours);
    out << qint32(0) << qint32(0);   // no resolution
    out << quint32(0) << quint32(0); // every palette entry used and important

    // Transparent entries are written black, so the colour bitmap adds nothing where the mask is set.
    for (int index = 0; index < colours; ++index) {
        const QRgb colour = index < picture.colorCount() ? picture.color(index) : 0;
        const bool shown = qAlpha(colour) != 0;
        out << quint8(shown ? qBlue(colour) : 0) << quint8(shown ? qGreen(colour) : 0)
            << quint8(shown ? qRed(colour) : 0) << quint8(0);
    }
    for (int y = picture.height() - 1; y >= 0; --y)
        writeRow(out, colourRow(picture, y, entry.bitsPerPixel));
    for (int y = picture.height() - 1; y >= 0; --y)
        writeRow(out, maskRow(picture, y));
}

} // namespace

QByteArray iconFile(std::span<const IconEntry> entries)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);

    out << quint16(0) << quint16(1) << quint16(entries.size()); // reserved, type icon, count
    quint32 offset = directorySize + entrySize * entries.size();
    for (const IconEntry &entry : entries) {
        const QImage &picture = entry.picture;
        assert(picture.format() == QImage::Format_Indexed8);
        assert(entry.bitsPerPixel == 4 || entry.bitsPerPixel == 8);
        assert(picture.colorCount() <= (1 << entry.bitsPerPixel));
        assert(picture.width() < 256 && picture.height() < 256);
        const int bytes = imageBytes(entry);
        out << quint8(picture.width()) << quint8(picture.height())
            << quint8(entry.bitsPerPixel == 4 ? 16 : 0) // colours; 0 stands for 256
            << quint8(0) << quint16(1) << quint16(entry.bitsPerPixel) << quint32(bytes) << quint32(offset);
        offset += bytes;
    }
    for (const IconEntry &entry : entries)
        writeImage(out, entry);
    return file;
}
