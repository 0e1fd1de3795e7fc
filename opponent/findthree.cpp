#include "findthree.h"

#include <cassert>

namespace dropline {

namespace {

struct PlacedThree {
    std::array<Place, 3> summed;
    Place landing; // the cell to fill
    Place support;
    bool supportTest;
};

constexpr PlacedThree placeThree(const ThreePattern &pattern, Cell anchor)
{
    const auto place = [anchor](Step step) { return placeOf(offset(anchor, step)); };
    return {{place(pattern.summed[0]), place(pattern.summed[1]), place(pattern.summed[2])},
            place(pattern.fill),
            place(pattern.support.value_or(pattern.fill)),
            pattern.support.has_value()};
}

constexpr auto threeIndex = indexByLanding<threeScans, placeThree>();

} // namespace

std::optional<Cell> findthree(const Board &board, std::int16_t target)
{
    assert(target == 3 || target == 30);
    return firstMatch(threeIndex, board, [&](const PlacedThree &pattern, Place &played) {
        if (board.at(pattern.summed[0]) + board.at(pattern.summed[1]) + board.at(pattern.summed[2]) != target)
            return false;
        if (pattern.supportTest && !board.occupied(pattern.support))
            return false;
        if (board.occupied(pattern.landing))
            return false;
        played = pattern.landing;
        return true;
    });
}

} // namespace dropline
