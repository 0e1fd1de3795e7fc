#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/board.h"
#include "sumpattern.h"
#include "tactictable.h"

namespace dropline {

// Completing and blocking three in a line

// Three cells summed, as every sum sub-pattern is read (sumpattern.h).
using ThreePattern = SumPattern<3>;

// Sub-patterns 1 to 4 of a window W0 to W3, each row {cells summed, cell to fill, support}.
inline constexpr std::array<ThreePattern, 4> horizontalThrees{{
    {{{{0, 0}, {1, 0}, {2, 0}}}, {3, 0}, Step{3, 1}},
    {{{{0, 0}, {1, 0}, {3, 0}}}, {2, 0}, Step{2, 1}},
    {{{{0, 0}, {2, 0}, {3, 0}}}, {1, 0}, Step{1, 1}},
    {{{{1, 0}, {2, 0}, {3, 0}}}, {0, 0}, Step{0, 1}},
}};

inline constexpr std::array<ThreePattern, 1> verticalThrees{{
    {{{{0, 3}, {0, 2}, {0, 1}}}, {0, 0}, std::nullopt},
}};

inline constexpr std::array<ThreePattern, 4> fallingThrees{{
    {{{{0, 0}, {1, 1}, {2, 2}}}, {3, 3}, Step{3, 4}},
    {{{{0, 0}, {1, 1}, {3, 3}}}, {2, 2}, Step{2, 3}},
    {{{{0, 0}, {2, 2}, {3, 3}}}, {1, 1}, Step{1, 2}},
    {{{{1, 1}, {2, 2}, {3, 3}}}, {0, 0}, Step{0, 1}},
}};

inline constexpr std::array<ThreePattern, 4> risingThrees{{
    {{{{0, 0}, {1, -1}, {2, -2}}}, {3, -3}, Step{3, -2}},
    {{{{0, 0}, {1, -1}, {3, -3}}}, {2, -2}, Step{2, -1}},
    {{{{0, 0}, {2, -2}, {3, -3}}}, {1, -1}, Step{1, 0}},
    {{{{1, -1}, {2, -2}, {3, -3}}}, {0, 0}, Step{0, 1}},
}};

// The scans in the order they run, each row {direction, anchor columns, anchor rows, sub-patterns}.
inline constexpr std::array<TacticScan<ThreePattern>, 4> threeScans{{
    {"horizontal", 0, 3, 0, 5, horizontalThrees},
    {"vertical", 0, 6, 0, 2, verticalThrees},
    {"falling", 0, 3, 0, 2, fallingThrees},
    {"rising", 0, 3, 3, 5, risingThrees},
}};

// Matching, the same for the landing index and for a walk of the tables

using PlacedThree = PlacedSum<3>;
inline constexpr auto placeThree = placeSum<3>;

// Whether the placed sub-pattern matches for the target; if so, played is the place it fills.
constexpr bool threeMatches(const Board &board, std::int16_t target, const PlacedThree &pattern, Place &played)
{
    if (!sumMatches(board, target, pattern))
        return false;
    played = pattern.landing;
    return true;
}

// The first empty, supported cell that completes three of one colour into four: red for target 3
// (the computer's win), yellow for 30 (the block). Marked cells are played all the same.
std::optional<Cell> findthree(const Board &board, std::int16_t target);

} // namespace dropline
