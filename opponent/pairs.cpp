/*
 * Finds moves that extend a pair or fill the cell between two counters. Both tactics share one
 * search and differ only in their index; marked cells are refused, so the danger map should be up
 * to date first.
 */
#include "pairs.h"

#include <cassert>

namespace dropline {

namespace {

constexpr auto pairIndex = indexByLanding<pairScans, placePair>();
constexpr auto splitIndex = indexByLanding<splitScans, placePair>();

template <typename Index>
std::optional<Cell> findPattern(const Index &index, const Board &board, const DangerMap &danger, std::int16_t target)
{
    assert(target == 2 || target == 20);
    // Yellow in columns 0 and 1 sums to 20, offering column 2.
    return firstMatch(index, board, [&](const PlacedPair &pattern, Place &played) {
        return pairMatches(board, danger, target, pattern, played);
    });
}

} // namespace

std::optional<Cell> findpair(const Board &board, const DangerMap &danger, std::int16_t target)
{
    return findPattern(pairIndex, board, danger, target);
}

std::optional<Cell> findsplit(const Board &board, const DangerMap &danger, std::int16_t target)
{
    return findPattern(splitIndex, board, danger, target);
}

} // namespace dropline
