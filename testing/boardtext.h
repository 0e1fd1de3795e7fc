#pragma once

// Boards and danger maps written as text, for the tests, the benchmarks and the replay tool; the
// program never reads or writes them. Six lines for rows 0 to 5, top first, of seven characters
// each. Board cells are '.' empty, 'R' red, 'Y' yellow; danger flags are '0' and '1'. Lines may be
// separated by '\n' and surrounding blanks are ignored.

#include <optional>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/dangermap.h"

namespace dropline {

// None when the text is malformed or a counter floats over an empty cell.
std::optional<Board> boardFromText(std::string_view text);
// A board whose counters all stand on the bottom row, drawn as that row alone: "YY..RR.".
std::optional<Board> boardOnBottomRow(std::string_view row);
std::optional<DangerMap> dangerFromText(std::string_view text);

std::string toText(const Board &board);
std::string toText(const DangerMap &danger);

// A cell as messages write it: "(3, 5)", column and row from 0.
std::string cellText(Cell cell);

// Row by row, top first, without separators.
std::string rowText(const Board &board, int row);
std::string rowText(const DangerMap &danger, int row);

} // namespace dropline
