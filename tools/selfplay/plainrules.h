#pragma once

// The few rules the checks lean on, written again the long way with plain loops, so that a fault
// in the game's own tables or scans is not repeated by the checks that should catch it.

#include <cstdint>
#include <optional>

#include "game/board.h"
#include "game/dangermap.h"

namespace dropline::selfplay {

// Four cells in a row, a column or a diagonal all holding the colour (red or yellow).
bool fourInALine(const Board &board, std::int16_t colour);
bool topRowFull(const Board &board);
// The lowest empty playing cell of the column.
std::optional<int> lowestEmpty(const Board &board, int column);
// Empty, with a counter or the floor directly below.
bool playable(const Board &board, Cell cell);
int counters(const Board &board, std::int16_t colour);
// Some column that is not full has a landing cell without a mark.
bool unmarkedLandingLeft(const Board &board, const DangerMap &danger);

constexpr std::int16_t opponentOf(std::int16_t colour)
{
    return colour == red ? yellow : red;
}

} // namespace dropline::selfplay
