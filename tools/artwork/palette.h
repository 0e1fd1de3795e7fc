#pragma once

#include <QImage>
#include <QList>

// The artwork's colours and the step that turns an antialiased painting into a palettized picture.

// Colours named in the program's look
inline constexpr QRgb black = 0xff000000;
inline constexpr QRgb white = 0xffffffff;
inline constexpr QRgb blue = 0xff0000ff;
inline constexpr QRgb navy = 0xff000080;
inline constexpr QRgb cyan = 0xff00ffff;
inline constexpr QRgb red = 0xffff0000;
inline constexpr QRgb yellow = 0xffffff00;
inline constexpr QRgb wordGrey = 0xffbababa;
inline constexpr QRgb transparent = 0x00000000;

// Palettes
// The classic sixteen colours less magenta, which no picture uses, and a transparent entry in
// its place: sixteen entries in all, the first one black.
QList<QRgb> sixteenColours();
// Those sixteen, a 6 x 6 x 6 colour cube and a grey ramp: 256 entries, the first sixteen as above.
QList<QRgb> twoHundredFiftySixColours();

// Palettizing
// Each pixel of `painted` becomes the nearest opaque palette entry, or the transparent entry when
// it is less than half covered and the palette has one. The result is Format_Indexed8 with the
// palette as its colour table.
QImage palettized(const QImage &painted, const QList<QRgb> &palette);
// The same picture with a colour table of only the entries it uses, in palette order.
QImage withUsedColoursOnly(const QImage &picture);
