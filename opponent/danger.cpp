#include "danger.h"

namespace dropline {

namespace {

constexpr auto dangerIndex = indexByLanding<dangerScans, placeDanger>();

} // namespace

bool unmarkedLandingLeft(const Board &board, const DangerMap &danger)
{
    for (int column = 0; column < columns; ++column)
        if (const auto row = landingrow(board, column); row && !danger.marked(column, *row))
            return true;
    return false;
}

// Every sub-pattern that matches marks, so the order they are tried in does not matter.
void markThreats(const Board &board, DangerMap &danger)
{
    // With yellow at columns 1 to 3 of row 4 and column 0 empty, the sum is 30 and column 0, row 5
    // is marked.
    forEachLandingCell(board, [&](Place landing) {
        for (const auto &entry : filedUnder(dangerIndex, landing))
            if (dangerMatches(board, entry.pattern))
                danger.mark(cellOf(entry.pattern.landing));
    });
}

void clearWhenBlocked(const Board &board, DangerMap &danger)
{
    if (!unmarkedLandingLeft(board, danger))
        danger.clear();
}

} // namespace dropline
