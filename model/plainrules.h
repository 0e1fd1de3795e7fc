#pragma once

// The rules of the board, written again the long way with plain loops.

#include <cstdint>
#include <optional>

#include "game/board.h"
#include "game/dangermap.h"

namespace dropline::model {

// Four cells in a row, a column or a diagonal all holding the colour (red or yellow).
bool fourInALine(const Board &board, std::int16_t colour);
bool topRowFull(const Board &board);
// Four in a line of either colour, or the top row full: the game on the board is over.
bool over(const Board &board);
// The lowest empty playing cell of the column.
std::optional<int> lowestEmpty(const Board &board, int column);
// Empty, with a counter or the floor directly below.
bool playable(const Board &board, Cell cell);
int counters(const Board &board, std::int16_t colour);
// Some column that is not full holds no empty, marked cell, so its landing cell is unmarked. (An
// empty marked cell is its column's landing cell in play: marks go only on landing cells.)
bool unmarkedLandingLeft(const Board &board, const DangerMap &danger);

constexpr std::int16_t opponentOf(std::int16_t colour)
{
    return colour == red ? yellow : red;
}

} // namespace dropline::model
