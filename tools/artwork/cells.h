#pragma once

#include <QImage>

#include <optional>

// The board's cell pictures and the turn indicator's counters, each palettized to at most sixteen
// colours. `scale` is 1 for the pictures themselves and 2 for their @2x versions, which are painted
// at that size rather than enlarged.

enum class Counter { yellow, red };

inline constexpr int cellSize = 48;
inline constexpr int counterSize = 32;

// A cell: the blue square, filled to its edges so that cells abut, and its hole, empty or holding
// a counter.
QImage cellPicture(std::optional<Counter> counter, int scale);
// The counter alone on a transparent ground.
QImage counterPicture(Counter counter, int scale);
