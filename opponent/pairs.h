#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/board.h"
#include "game/dangermap.h"
#include "sumpattern.h"
#include "tactictable.h"

namespace dropline {

// Adjacent and split pairs

// Two cells summed, as every sum sub-pattern is read (sumpattern.h).
using PairPattern = SumPattern<2>;

// findpair: two counters side by side and the cell next to them, sub-patterns 1 and 2 of each
// window as rows {pair, cell to play, support}. The cell beyond the one played is not looked at,
// so these play in columns 1 to 5 only (rows 1 to 3 in the vertical scan).
inline constexpr std::array<PairPattern, 2> horizontalPairs{{
    {{{{0, 0}, {1, 0}}}, {2, 0}, Step{2, 1}},
    {{{{3, 0}, {2, 0}}}, {1, 0}, Step{1, 1}},
}};

inline constexpr std::array<PairPattern, 1> verticalPairs{{
    {{{{0, 0}, {0, -1}}}, {0, -2}, std::nullopt},
}};

inline constexpr std::array<PairPattern, 2> fallingPairs{{
    {{{{0, 0}, {1, 1}}}, {2, 2}, Step{2, 3}},
    {{{{3, 3}, {2, 2}}}, {1, 1}, Step{1, 2}},
}};

inline constexpr std::array<PairPattern, 2> risingPairs{{
    {{{{0, 0}, {1, -1}}}, {2, -2}, Step{2, -1}},
    {{{{3, -3}, {2, -2}}}, {1, -1}, Step{1, 0}},
}};

// Each row {direction, anchor columns, anchor rows, sub-patterns}.
inline constexpr std::array<TacticScan<PairPattern>, 4> pairScans{{
    {"horizontal", 0, 3, 0, 5, horizontalPairs},
    {"vertical", 0, 6, 3, 5, verticalPairs},
    {"falling", 0, 3, 0, 2, fallingPairs},
    {"rising", 0, 3, 3, 5, risingPairs},
}};

// findsplit: two counters with one cell between them, and that cell. No vertical scan: the cell
// between two counters of a column is never empty.
inline constexpr std::array<PairPattern, 1> horizontalSplits{{
    {{{{0, 0}, {2, 0}}}, {1, 0}, Step{1, 1}},
}};

inline constexpr std::array<PairPattern, 1> fallingSplits{{
    {{{{0, 0}, {2, 2}}}, {1, 1}, Step{1, 2}},
}};

inline constexpr std::array<PairPattern, 1> risingSplits{{
    {{{{0, 0}, {2, -2}}}, {1, -1}, Step{1, 0}},
}};

inline constexpr std::array<TacticScan<PairPattern>, 3> splitScans{{
    {"horizontal", 0, 4, 0, 5, horizontalSplits},
    {"falling", 0, 4, 0, 3, fallingSplits},
    {"rising", 0, 4, 2, 5, risingSplits},
}};

// Matching, the same for the landing index and for a walk of the tables

using PlacedPair = PlacedSum<2>;
inline constexpr auto placePair = placeSum<2>;

// Whether the placed sub-pattern of either tactic matches for the target; if so, played is the
// place it plays.
constexpr bool pairMatches(const Board &board, const DangerMap &danger, std::int16_t target, const PlacedPair &pattern,
                           Place &played)
{
    if (!sumMatches(board, target, pattern) || danger.marked(cellOf(pattern.landing)))
        return false;
    played = pattern.landing;
    return true;
}

// The first empty, supported, unmarked cell next to two counters of one colour in a line: red
// for target 2, yellow for 20.
std::optional<Cell> findpair(const Board &board, const DangerMap &danger, std::int16_t target);

// The first empty, supported, unmarked cell between two counters of one colour: red for target 2,
// yellow for 20.
std::optional<Cell> findsplit(const Board &board, const DangerMap &danger, std::int16_t target);

} // namespace dropline
