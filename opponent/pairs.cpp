#include "pairs.h"

#include <cassert>

namespace dropline {

namespace {

struct PlacedPair {
    std::array<Place, 2> pair;
    Place landing; // the cell to play
    Place support;
    bool supportTest;
};

constexpr PlacedPair placePair(const PairPattern &pattern, Cell anchor)
{
    const auto place = [anchor](Step step) { return placeOf(offset(anchor, step)); };
    return {{place(pattern.pair[0]), place(pattern.pair[1])},
            place(pattern.play),
            place(pattern.support.value_or(pattern.play)),
            pattern.support.has_value()};
}

constexpr auto pairIndex = indexByLanding<pairScans, placePair>();
constexpr auto splitIndex = indexByLanding<splitScans, placePair>();

template <typename Index>
std::optional<Cell> findPattern(const Index &index, const Board &board, const DangerMap &danger, std::int16_t target)
{
    assert(target == 2 || target == 20);
    return firstMatch(index, board, [&](const PlacedPair &pattern, Place &played) {
        if (board.at(pattern.pair[0]) + board.at(pattern.pair[1]) != target)
            return false;
        if (board.occupied(pattern.landing))
            return false;
        if (pattern.supportTest && !board.occupied(pattern.support))
            return false;
        if (danger.marked(cellOf(pattern.landing)))
            return false;
        played = pattern.landing;
        return true;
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
