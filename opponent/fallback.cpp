#include "fallback.h"

#include <cassert>

#include "danger.h"

namespace dropline {

namespace {

// The column's landing cell, when that is not marked: the cells above it are unsupported, so a
// marked landing cell leaves the column nothing to offer.
std::optional<Cell> unmarkedLanding(const Board &board, const DangerMap &danger, int column)
{
    const auto row = landingrow(board, column);
    if (!row || danger.marked(column, *row))
        return std::nullopt;
    return Cell{column, *row};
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
