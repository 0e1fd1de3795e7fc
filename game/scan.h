#pragma once

// Windows of four cells and the scans that slide them over the board. A scan visits its anchors
// with the column in the outer loop and the row in the inner loop, both ascending; the first match
// met in that order is the one acted on, so a table's order is its tie-break.

#include <array>

#include "board.h"

namespace dropline {

struct Step {
    int dc;
    int dr;
};

using Window = std::array<Step, 4>;

struct Scan {
    Window window; // W0 to W3, as offsets from the anchor
    int firstColumn, lastColumn, firstRow, lastRow;
};

constexpr Cell offset(Cell anchor, Step step)
{
    return {anchor.column + step.dc, anchor.row + step.dr};
}

inline constexpr Window horizontal{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
inline constexpr Window vertical{{{0, 0}, {0, 1}, {0, 2}, {0, 3}}};
inline constexpr Window falling{{{0, 0}, {1, 1}, {2, 2}, {3, 3}}};
inline constexpr Window rising{{{0, 0}, {1, -1}, {2, -2}, {3, -3}}};

// The walk over a scan's anchors, for the line check's scans here and the tactics' scans in
// opponent/: any scan that names its anchor columns and rows, firstColumn to lastColumn and
// firstRow to lastRow.

// Calls visit(anchor) for every anchor of the scan, in scan order, until visit returns true.
template <typename AnyScan, typename Visit> constexpr bool forEachAnchor(const AnyScan &scan, Visit &&visit)
{
    for (int column = scan.firstColumn; column <= scan.lastColumn; ++column)
        for (int row = scan.firstRow; row <= scan.lastRow; ++row)
            if (visit(Cell{column, row}))
                return true;
    return false;
}

template <typename AnyScan> constexpr int anchorCount(const AnyScan &scan)
{
    return (scan.lastColumn - scan.firstColumn + 1) * (scan.lastRow - scan.firstRow + 1);
}

} // namespace dropline
