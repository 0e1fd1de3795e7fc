// dropline-artwork <output folder>: paints every picture the windows load and writes them there.
// The output depends on nothing but this program, so two runs write byte-identical files.

#include "cells.h"
#include "frame.h"
#include "icofile.h"
#include "icon.h"
#include "palette.h"
#include "word.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <array>
#include <cstdio>

namespace {

// The icon's 256-colour image at any size, painted at that size. The About box shows the 32-pixel
// one; the desktop's icon theme takes one PNG per size, the 32 and 64 pixels being dropline-32.png
// and its @2x drawing. The 96-pixel one is also the 48-pixel icon of a screen twice as dense.
QImage iconImage(int size)
{
    return withUsedColoursOnly(iconPicture(size, twoHundredFiftySixColours()));
}

constexpr std::array<int, 5> themeIconSizes{16, 48, 96, 128, 256};

struct Picture {
    const char *name;
    QImage (*paint)(int scale); // scale 1 for NAME.png, 2 for NAME@2x.png
};

const std::array<Picture, 11> pictures{{
    {"vacant", [](int scale) { return cellPicture(std::nullopt, scale); }},
    {"yellow", [](int scale) { return cellPicture(Counter::yellow, scale); }},
    {"red", [](int scale) { return cellPicture(Counter::red, scale); }},
    {"yellowcounter", [](int scale) { return counterPicture(Counter::yellow, scale); }},
    {"redcounter", [](int scale) { return counterPicture(Counter::red, scale); }},
    {"bartop", [](int scale) { return barPicture(Bar::top, scale); }},
    {"barbottom", [](int scale) { return barPicture(Bar::bottom, scale); }},
    {"barleft", [](int scale) { return barPicture(Bar::left, scale); }},
    {"barright", [](int scale) { return barPicture(Bar::right, scale); }},
    {"dropline-32", [](int scale) { return iconImage(32 * scale); }},
    {"word", [](int scale) { return wordPicture(scale); }},
}};

// Six images: 16, 32 and 48 pixels, each in 16 and in 256 colours.
QByteArray programIcon()
{
    std::array<IconEntry, 6> entries;
    auto entry = entries.begin();
    for (const int bitsPerPixel : {4, 8})
        for (const int size : {16, 32, 48})
            *entry++ = {iconPicture(size, bitsPerPixel == 4 ? sixteenColours() : twoHundredFiftySixColours()),
                        bitsPerPixel};
    return iconFile(entries);
}

bool fail(const QString &message)
{
    std::fprintf(stderr, "dropline-artwork: %s\n", qPrintable(message));
    return false;
}

bool writePng(QImage picture, const QString &path)
{
    // 96 dots per inch, the 15 twips per pixel the layouts are drawn in. Setting it keeps the file
    // free of the current screen's resolution.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    QImageWriter writer(path, "png");
    if (!writer.write(picture))
        return fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
    return true;
}

bool writeFile(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool writeAll(const QDir &folder)
{
    for (const Picture &picture : pictures) {
        const QString name = QLatin1String(picture.name);
        if (!writePng(picture.paint(1), folder.filePath(name + QLatin1String(".png"))) ||
            !writePng(picture.paint(2), folder.filePath(name + QLatin1String("@2x.png"))))
            return false;
    }
    for (const int size : themeIconSizes)
        if (!writePng(iconImage(size), folder.filePath(QStringLiteral("dropline-%1.png").arg(size))))
            return false;
    return writeFile(programIcon(), folder.filePath(QStringLiteral("dropline.ico")));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dropline-artwork <output folder>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(path)) {
        fail(QStringLiteral("cannot create the folder %1").arg(path));
        return 1;
    }
    return writeAll(QDir(path)) ? 0 : 1;
}
