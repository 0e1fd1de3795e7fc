#pragma once

#include <QImage>

// The program's icon: a tilted blue board holding red and yellow counters, on a transparent
// ground. It is painted afresh at each size, 16 pixels with a smaller board than the larger sizes,
// and palettized to the given palette; the result keeps the whole palette as its colour table, as
// the icon file needs it.
QImage iconPicture(int size, const QList<QRgb> &palette);
