#pragma once

#include <array>

#include "game/board.h"
#include "game/dangermap.h"
#include "sumpattern.h"
#include "tactictable.h"

namespace dropline {

// Danger map

// Three cells of a window that hold the human's three when they sum to 30, and the gap cell G
// that would complete the four. When the cell B below the gap is empty and the cell S below B is
// occupied, B is the column's landing cell and a red counter there would let the human win on G:
// B is marked. G itself is not read; it is empty whenever B is.
struct DangerPattern {
    std::array<Step, 3> summed;
    Step gap;
};

// B and S follow from G: the two cells below it.
constexpr Step belowGap(const DangerPattern &pattern)
{
    return {pattern.gap.dc, pattern.gap.dr + 1};
}

constexpr Step support(const DangerPattern &pattern)
{
    return {pattern.gap.dc, pattern.gap.dr + 2};
}

// Sub-patterns 1 to 4 of a window W0 to W3, each row {cells summed, G}.
inline constexpr std::array<DangerPattern, 4> horizontalDangers{{
    {{{{1, 0}, {2, 0}, {3, 0}}}, {0, 0}},
    {{{{0, 0}, {2, 0}, {3, 0}}}, {1, 0}},
    {{{{0, 0}, {1, 0}, {3, 0}}}, {2, 0}},
    {{{{0, 0}, {1, 0}, {2, 0}}}, {3, 0}},
}};

inline constexpr std::array<DangerPattern, 4> fallingDangers{{
    {{{{1, 1}, {2, 2}, {3, 3}}}, {0, 0}},
    {{{{0, 0}, {2, 2}, {3, 3}}}, {1, 1}},
    {{{{0, 0}, {1, 1}, {3, 3}}}, {2, 2}},
    {{{{0, 0}, {1, 1}, {2, 2}}}, {3, 3}},
}};

inline constexpr std::array<DangerPattern, 4> risingDangers{{
    {{{{1, -1}, {2, -2}, {3, -3}}}, {0, 0}},
    {{{{0, 0}, {2, -2}, {3, -3}}}, {1, -1}},
    {{{{0, 0}, {1, -1}, {3, -3}}}, {2, -2}},
    {{{{0, 0}, {1, -1}, {2, -2}}}, {3, -3}},
}};

// Each row {direction, anchor columns, anchor rows, sub-patterns}. No vertical scan, and no
// horizontal windows in the bottom row: nothing lies below them to mark. B and S may fall on the
// floor, which reads as occupied, so a floor cell is never marked.
inline constexpr std::array<TacticScan<DangerPattern>, 3> dangerScans{{
    {"horizontal", 0, 3, 0, 4, horizontalDangers},
    {"falling", 0, 3, 0, 2, fallingDangers},
    {"rising", 0, 3, 3, 5, risingDangers},
}};

// Matching, the same for the landing index and for a walk of the tables

// A sub-pattern placed at an anchor: the human's three summed, B as the cell to play, which is
// marked, and S as its support.
using PlacedDanger = PlacedSum<3>;

constexpr PlacedDanger placeDanger(const DangerPattern &pattern, Cell anchor)
{
    return placeSum(SumPattern<3>{pattern.summed, belowGap(pattern), support(pattern)}, anchor);
}

// Whether the placed sub-pattern matches: then its landing cell B is marked.
constexpr bool dangerMatches(const Board &board, const PlacedDanger &pattern)
{
    return sumMatches(board, 30, pattern);
}

// Whether some column that is not full offers a landing cell that is not marked. Marks go only on
// landing cells, and cells empty only at a new game, which clears the map too, so a column's one
// empty cell that can be marked is its landing cell.
bool unmarkedLandingLeft(const Board &board, const DangerMap &danger);

// The two steps of markdanger.
void markThreats(const Board &board, DangerMap &danger);
void clearWhenBlocked(const Board &board, DangerMap &danger);

struct NothingBetween {
    void operator()() const {}
};

// Marks every landing cell just below a cell where the human would complete four, then clears the
// whole map when no column that is not full is left with an unmarked landing cell. Between the two
// steps it calls between(), so that the computer's turn can show an observer the marks that the
// clearing may take away; the steps are the same either way.
template <typename Between = NothingBetween>
void markdanger(const Board &board, DangerMap &danger, Between &&between = {})
{
    markThreats(board, danger);
    between();
    clearWhenBlocked(board, danger);
}

} // namespace dropline
