#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "board.h"

namespace dropline {

// Cells the computer must not fill, because a red counter there would make a winning cell of the
// human's playable. Playing rows only: the floor is never marked.
class DangerMap
{
public:
    constexpr bool marked(int column, int row) const { return flags[index(column, row)] != 0; }
    constexpr bool marked(Cell cell) const { return marked(cell.column, cell.row); }
    constexpr void mark(int column, int row) { flags[index(column, row)] = 1; }
    constexpr void mark(Cell cell) { mark(cell.column, cell.row); }
    constexpr void clear() { flags.fill(0); }

    friend constexpr bool operator==(const DangerMap &, const DangerMap &) = default;

private:
    static constexpr int index(int column, int row)
    {
        assert(column >= 0 && column < columns && row >= 0 && row < rows);
        return column * rows + row;
    }

    std::array<std::int8_t, columns * rows> flags{};
};

} // namespace dropline
