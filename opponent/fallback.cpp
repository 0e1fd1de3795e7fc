#include "fallback.h"

#include <cassert>

#include "danger.h"

namespace dropline {

namespace {

// The column's first empty, supported, unmarked cell from the bottom up: its landing cell, when
// that is not marked.
// How it differs from landingrow: it asks for support and passes over a marked cell to the ones above.
std::optional<Cell> unmarkedLanding(const Board &board, const DangerMap &danger, int column)
{
    for (int row = rows - 1; row >= 0; --row) {
        const Cell cell{column, row};
        if (!board.occupied(cell) && supported(board, cell) && !danger.marked(cell))
            return cell;
    }
    return std::nullopt;
}

} // namespace

std::optional<Cell> centermove(const Board &board, const DangerMap &danger)
{
    for (int column : centerOrder)
        if (const auto cell = unmarkedLanding(board, danger, column))
            return cell;
    return unmarkedLanding(board, danger, 5);
}

std::optional<Cell> randommove(const Board &board, const DangerMap &danger, RandomSource &random)
{
    if (boardFull(board))
        return std::nullopt;
    const bool respectMarks = unmarkedLandingLeft(board, danger);
    for (;;) {
        const double x = random.next();
        assert(x >= 0.0 && x < 1.0);
        const int column = static_cast<int>(x * 10);
        if (column >= columns)
            continue;
        const auto row = landingrow(board, column);
        if (!row)
            continue;
        if (respectMarks && danger.marked(column, *row))
            continue;
        return Cell{column, *row};
    }
}

} // namespace dropline
