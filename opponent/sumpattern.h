#pragma once

// Sub-patterns that ask for cells summing to a target, a cell to play and the cell below it:
// findthree's threes, findpair's and findsplit's pairs, and markdanger's threes, whose cell to play
// is the cell B that is marked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>

#include "game/board.h"
#include "game/scan.h"

namespace dropline {

// Cells of a window that must sum to the target, the cell to play and the cell below it that must
// hold a counter. A vertical sub-pattern has no support test: the cell below is one of those summed.
template <std::size_t count> struct SumPattern {
    std::array<Step, count> summed;
    Step play;
    std::optional<Step> support;
};

// A sub-pattern placed at an anchor, its cells as places on the board.
template <std::size_t count> struct PlacedSum {
    std::array<Place, count> summed;
    Place landing; // the cell to play
    Place support;
    bool supportTest;
};

template <std::size_t count> constexpr PlacedSum<count> placeSum(const SumPattern<count> &pattern, Cell anchor)
{
    const auto place = [anchor](Step step) { return placeOf(offset(anchor, step)); };
    PlacedSum<count> placed{};
    for (std::size_t cell = 0; cell < count; ++cell)
        placed.summed[cell] = place(pattern.summed[cell]);
    placed.landing = place(pattern.play);
    placed.support = place(pattern.support.value_or(pattern.play));
    placed.supportTest = pattern.support.has_value();
    return placed;
}

// Whether the summed cells hold the target and the cell to play is empty with a counter below it.
template <std::size_t count>
constexpr bool sumMatches(const Board &board, std::int16_t target, const PlacedSum<count> &pattern)
{
    // A fold rather than a loop, so that the sum is written out in full for each count.
    const int sum = std::apply([&board](auto... place) { return (board.at(place) + ...); }, pattern.summed);
    return sum == target && !board.occupied(pattern.landing) &&
           (!pattern.supportTest || board.occupied(pattern.support));
}

} // namespace dropline
