#pragma once

#include <array>
#include <optional>

#include "game/board.h"
#include "game/dangermap.h"
#include "randomsource.h"

namespace dropline {

// Fallback moves, for when no tactic finds a cell

// Difficult: the columns nearest the middle first. Column 5 is left out of the order.
inline constexpr std::array<int, 6> centerOrder{3, 2, 4, 1, 6, 0};

// The landing cell of the first column in centerOrder whose landing cell is not marked. When none
// of them has one, column 5 is tried the same way so that the computer still moves; none only when
// no column offers an unmarked landing cell.
std::optional<Cell> centermove(const Board &board, const DangerMap &danger);

// Easy, and the Medium fallback: the landing cell of a random column. Each draw x picks column
// int(x * 10); columns 7 to 9, full columns and columns whose landing cell is marked are drawn
// again. When no column that is not full has an unmarked landing cell (the test the danger map's
// clearing makes), which marks left by an earlier Medium or Difficult turn of the game can cause,
// the marks are ignored rather than drawing for ever. None, with no draw, when the board is full.
std::optional<Cell> randommove(const Board &board, const DangerMap &danger, RandomSource &random);

} // namespace dropline
