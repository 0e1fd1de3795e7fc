#include "pairs.h"

#include <cassert>
#include <span>

namespace dropline {

namespace {

std::optional<Cell> findpattern(std::span<const TacticScan<PairPattern>> scans, const Board &board,
                                const DangerMap &danger, std::int16_t target)
{
    assert(target == 2 || target == 20);
    std::optional<Cell> found;
    for (const auto &scan : scans) {
        const bool matched = forEachPattern(scan, [&](Cell anchor, const PairPattern &pattern) {
            if (board.at(offset(anchor, pattern.pair[0])) + board.at(offset(anchor, pattern.pair[1])) != target)
                return false;
            const Cell play = offset(anchor, pattern.play);
            if (board.occupied(play))
                return false;
            if (pattern.support && !board.occupied(offset(anchor, *pattern.support)))
                return false;
            if (danger.marked(play))
                return false;
            found = play;
            return true;
        });
        if (matched)
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<Cell> findpair(const Board &board, const DangerMap &danger, std::int16_t target)
{
    return findpattern(pairScans, board, danger, target);
}

std::optional<Cell> findsplit(const Board &board, const DangerMap &danger, std::int16_t target)
{
    return findpattern(splitScans, board, danger, target);
}

} // namespace dropline
