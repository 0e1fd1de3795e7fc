#pragma once

#include <QImage>

// The four bars of the raised frame around the board. `scale` is 1 or 2, as for the cells.
//
// In the window the bars stand round the cells (x 72 to 407, y 72 to 359) like this:
//
//     left (64, 64)  top (72, 64), 343 x 8  right (408, 64)
//     8 x 304        bottom (72, 360)       8 x 304
//
// The side bars hold the corners. The top and bottom bars are 7 pixels longer than the board and
// run on under the right bar, so every bar is cut from one painting of the whole frame: where two
// bars overlap they hold the same pixels, whichever of them lies in front.

enum class Bar { top, bottom, left, right };

QImage barPicture(Bar bar, int scale);
