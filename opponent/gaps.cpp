/*
 * Finds a move between two matching end counters.
 */
#include "gaps.h"

#include <cassert>

namespace dropline {

namespace {

constexpr auto gapIndex = indexByLanding<gapScans, placeGap>();

} // namespace

std::optional<Cell> findgap(const Board &board, const DangerMap &danger, std::int16_t target)
{
    assert(target == 1 || target == 10);
    // With the ends in columns 0 and 3 and column 1 marked, column 2 is played.
    return firstMatch(gapIndex, board, [&](const PlacedGap &pattern, Place &played) {
        return gapMatches(board, danger, target, pattern, played);
    });
}

} // namespace dropline
