/*
 * Finds the cell that turns three into four. Red counts 1 and yellow 10, so mixed threes never
 * reach 3 or 30.
 */
#include "findthree.h"

#include <cassert>

namespace dropline {

namespace {

constexpr auto threeIndex = indexByLanding<threeScans, placeThree>();

} // namespace

std::optional<Cell> findthree(const Board &board, std::int16_t target)
{
    assert(target == 3 || target == 30);
    return firstMatch(threeIndex, board, [&](const PlacedThree &pattern, Place &played) {
        return threeMatches(board, target, pattern, played);
    });
}

} // namespace dropline
