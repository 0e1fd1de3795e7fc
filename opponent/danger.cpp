#include "danger.h"

namespace dropline {

namespace {

struct PlacedDanger {
    std::array<Place, 3> summed;
    Place landing; // the cell below the gap, B, which is marked
    Place support;
};

constexpr PlacedDanger placeDanger(const DangerPattern &pattern, Cell anchor)
{
    const auto place = [anchor](Step step) { return placeOf(offset(anchor, step)); };
    return {{place(pattern.summed[0]), place(pattern.summed[1]), place(pattern.summed[2])},
            place(pattern.belowGap),
            place(pattern.support)};
}

constexpr auto dangerIndex = indexByLanding<dangerScans, placeDanger>();

bool holdsEmptyMark(const Board &board, const DangerMap &danger, int column)
{
    for (int row = 0; row < rows; ++row)
        if (!board.occupied(column, row) && danger.marked(column, row))
            return true;
    return false;
}

} // namespace

bool unmarkedLandingLeft(const Board &board, const DangerMap &danger)
{
    for (int column = 0; column < columns; ++column)
        if (!columnFull(board, column) && !holdsEmptyMark(board, danger, column))
            return true;
    return false;
}

// Every sub-pattern that matches marks, so the order they are tried in does not matter.
void markThreats(const Board &board, DangerMap &danger)
{
    forEachLandingCell(board, [&](Place landing) {
        for (const auto &entry : filedUnder(dangerIndex, landing)) {
            const PlacedDanger &pattern = entry.pattern;
            if (board.at(pattern.summed[0]) + board.at(pattern.summed[1]) + board.at(pattern.summed[2]) == 30 &&
                !board.occupied(pattern.landing) && board.occupied(pattern.support))
                danger.mark(cellOf(pattern.landing));
        }
    });
}

void clearWhenBlocked(const Board &board, DangerMap &danger)
{
    if (!unmarkedLandingLeft(board, danger))
        danger.clear();
}

} // namespace dropline
