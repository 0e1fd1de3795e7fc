#include "gaps.h"

#include <cassert>

namespace dropline {

namespace {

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

constexpr auto gapIndex = indexByLanding<gapScans, placeGap>();

} // namespace

std::optional<Cell> findgap(const Board &board, const DangerMap &danger, std::int16_t target)
{
    assert(target == 1 || target == 10);
    return firstMatch(gapIndex, board, [&](const PlacedGap &pattern, Place &played) {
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
    });
}

} // namespace dropline
