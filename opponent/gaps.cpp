#include "gaps.h"

#include <cassert>

namespace dropline {

std::optional<Cell> findgap(const Board &board, const DangerMap &danger, std::int16_t target)
{
    assert(target == 1 || target == 10);
    std::optional<Cell> found;
    for (const auto &scan : gapScans) {
        const bool matched = forEachPattern(scan, [&](Cell anchor, const GapPattern &pattern) {
            if (board.at(offset(anchor, pattern.firstEnd)) != target
                || board.at(offset(anchor, pattern.secondEnd)) != target)
                return false;
            const Cell firstGap = offset(anchor, pattern.firstGap);
            const Cell secondGap = offset(anchor, pattern.secondGap);
            if (board.occupied(firstGap) || !board.occupied(offset(anchor, pattern.belowFirstGap)))
                return false;
            if (board.occupied(secondGap) || !board.occupied(offset(anchor, pattern.belowSecondGap)))
                return false;
            if (danger.marked(firstGap) && danger.marked(secondGap))
                return false;
            found = danger.marked(firstGap) ? secondGap : firstGap;
            return true;
        });
        if (matched)
            return found;
    }
    return std::nullopt;
}

} // namespace dropline
