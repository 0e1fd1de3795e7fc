#include "findthree.h"

#include <cassert>

namespace dropline {

std::optional<Cell> findthree(const Board &board, std::int16_t target)
{
    assert(target == 3 || target == 30);
    std::optional<Cell> found;
    for (const auto &scan : threeScans) {
        const bool matched = forEachPattern(scan, [&](Cell anchor, const ThreePattern &pattern) {
            int sum = 0;
            for (Step step : pattern.summed)
                sum += board.at(offset(anchor, step));
            if (sum != target)
                return false;
            if (pattern.support && !board.occupied(offset(anchor, *pattern.support)))
                return false;
            const Cell fill = offset(anchor, pattern.fill);
            if (board.occupied(fill))
                return false;
            found = fill;
            return true;
        });
        if (matched)
            return found;
    }
    return std::nullopt;
}

} // namespace dropline
