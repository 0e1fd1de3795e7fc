#pragma once

#include <QImage>

// The word "fun" in black letters on light grey, 32 x 14 pixels times `scale`, 24-bit colour. It
// sits in the gap of the About box's first line, so it is drawn as pixel letters, crisp at that
// size; the @2x letters are drawn afresh at twice the size.
QImage wordPicture(int scale);
