#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/board.h"
#include "game/dangermap.h"
#include "tactictable.h"

namespace dropline {

// Gapped pairs across four

// A window W0 to W3 whose end cells must each hold the target and whose two middle cells must
// both be empty and supported. The first gap is played unless it is marked, then the second.
struct GapPattern {
    Step firstEnd, secondEnd;
    Step firstGap, secondGap;
    Step belowFirstGap, belowSecondGap;
};

// Each row {W0, W3, W1, W2, below W1, below W2}.
inline constexpr std::array<GapPattern, 1> horizontalGaps{{
    {{0, 0}, {3, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}},
}};

inline constexpr std::array<GapPattern, 1> fallingGaps{{
    {{0, 0}, {3, 3}, {1, 1}, {2, 2}, {1, 2}, {2, 3}},
}};

inline constexpr std::array<GapPattern, 1> risingGaps{{
    {{0, 0}, {3, -3}, {1, -1}, {2, -2}, {1, 0}, {2, -1}},
}};

// Each row {direction, anchor columns, anchor rows, sub-patterns}. No vertical scan: a column never
// has two empty cells below a counter.
inline constexpr std::array<TacticScan<GapPattern>, 3> gapScans{{
    {"horizontal", 0, 3, 0, 5, horizontalGaps},
    {"falling", 0, 3, 0, 2, fallingGaps},
    {"rising", 0, 3, 3, 5, risingGaps},
}};

// Matching, the same for the landing index and for a walk of the tables

// A sub-pattern placed at an anchor, its cells as places on the board.
struct PlacedGap {
    Place firstEnd, secondEnd;
    Place landing; // the first gap, which must be playable whichever gap is played
    Place secondGap;
    Place belowFirstGap, belowSecondGap;
};

constexpr PlacedGap placeGap(const GapPattern &pattern, Cell anchor)
{
    const auto place = [anchor](Step step) { return placeOf(offset(anchor, step)); };
    return {place(pattern.firstEnd),  place(pattern.secondEnd),     place(pattern.firstGap),
            place(pattern.secondGap), place(pattern.belowFirstGap), place(pattern.belowSecondGap)};
}

// Whether the placed sub-pattern matches for the target; if so, played is the gap it plays.
constexpr bool gapMatches(const Board &board, const DangerMap &danger, std::int16_t target, const PlacedGap &pattern,
                          Place &played)
{
    if (board.at(pattern.firstEnd) != target || board.at(pattern.secondEnd) != target)
        return false;
    if (board.occupied(pattern.landing) || !board.occupied(pattern.belowFirstGap))
        return false;
    if (board.occupied(pattern.secondGap) || !board.occupied(pattern.belowSecondGap))
        return false;
    const bool firstMarked = danger.marked(cellOf(pattern.landing));
    if (firstMarked && danger.marked(cellOf(pattern.secondGap)))
        return false;
    played = firstMarked ? pattern.secondGap : pattern.landing;
    return true;
}

// The first playable, unmarked middle cell of a window of four whose ends both hold the target:
// red for 1, yellow for 10.
std::optional<Cell> findgap(const Board &board, const DangerMap &danger, std::int16_t target);

} // namespace dropline
