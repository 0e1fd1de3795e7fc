#pragma once

// The tables the tactics are driven by. A tactic scan names the anchors it visits and the
// sub-patterns it tries at each one, every cell written as a step from the anchor. The anchors are
// visited with the column in the outer loop and the row in the inner loop, both ascending, and at
// each anchor the sub-patterns are tried in table order: the first match met is the one played, so
// the order of a table is its tie-break.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/board.h"
#include "game/scan.h"

namespace dropline {

template <typename Pattern>
struct TacticScan {
    std::string_view direction;  // for messages only
    std::int8_t firstColumn, lastColumn, firstRow, lastRow;
    std::span<const Pattern> patterns;
};

// Calls visit(anchor, pattern) for every anchor of the scan and every sub-pattern there, in scan
// order, until visit returns true.
template <typename Pattern, typename Visit>
constexpr bool forEachPattern(const TacticScan<Pattern> &scan, Visit &&visit)
{
    for (std::int16_t column = scan.firstColumn; column <= scan.lastColumn; ++column)
        for (std::int16_t row = scan.firstRow; row <= scan.lastRow; ++row)
            for (const Pattern &pattern : scan.patterns)
                if (visit(Cell{column, row}, pattern))
                    return true;
    return false;
}

template <typename Pattern>
constexpr int anchorCount(const TacticScan<Pattern> &scan)
{
    return (scan.lastColumn - scan.firstColumn + 1) * (scan.lastRow - scan.firstRow + 1);
}

} // namespace dropline
