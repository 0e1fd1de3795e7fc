#include "danger.h"

namespace dropline {

namespace {

// Every sub-pattern that matches marks; no scan stops early.
void markthreats(const Board &board, DangerMap &danger)
{
    for (const auto &scan : dangerScans)
        forEachPattern(scan, [&](Cell anchor, const DangerPattern &pattern) {
            int sum = 0;
            for (Step step : pattern.summed)
                sum += board.at(offset(anchor, step));
            const Cell belowGap = offset(anchor, pattern.belowGap);
            if (sum == 30 && !board.occupied(belowGap) && board.occupied(offset(anchor, pattern.support)))
                danger.mark(belowGap);
            return false;
        });
}

// A column passes when it is full or holds an empty, marked cell.
bool columnpasses(const Board &board, const DangerMap &danger, int column)
{
    if (board.occupied(column, 0))
        return true;
    for (int row = 0; row < rows; ++row)
        if (!board.occupied(column, row) && danger.marked(column, row))
            return true;
    return false;
}

} // namespace

void markdanger(const Board &board, DangerMap &danger)
{
    markthreats(board, danger);
    for (int column = 0; column < columns; ++column)
        if (!columnpasses(board, danger, column))
            return;
    danger.clear();
}

} // namespace dropline
