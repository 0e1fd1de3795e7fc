#pragma once

#include <QByteArray>
#include <QImage>

#include <span>

// Writing the icon file by hand, because Qt's own writer stores only full-colour images and the
// icon keeps its 16- and 256-colour images palettized.

struct IconEntry {
    // Format_Indexed8 with at most 2^bitsPerPixel colours, smaller than 256 pixels square. Colour
    // table entries with alpha 0 are transparent: the mask lets the desktop show through there.
    QImage picture;
    int bitsPerPixel; // 4 or 8
};

// A whole .ico file holding the entries in the order given.
QByteArray iconFile(std::span<const IconEntry> entries);
