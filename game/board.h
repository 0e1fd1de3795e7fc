#pragma once

// The board, stored column by column:
//
//          a   b   c   d   e   f   g      columns 0 to 6, left to right
//   row 0  .   .   .   .   .   .   .      top row: a column is full when this cell is
//   row 1  .   .   .   .   .   .   .
//   row 2  .   .   .   .   .   .   .
//   row 3  .   .   .   .   .   .   .
//   row 4  .   .   .   .   .   .   .
//   row 5  .   .   .   .   .   .   .      bottom row: every cell here is supported
//   row 6  1   1   1   1   1   1   1      floor, never cleared: reads as occupied
//   row 7  1   1   1   1   1   1   1      floor, reached by the danger rule's look two rows down
//
// A playing cell holds 0 (empty), 1 (red) or 10 (yellow). A sum over at most four playing cells is
// red + 10 * yellow with red <= 4, so the sum alone tells both counts: 4 and 40 are four of a colour,
// 3 and 30 three, and so on. The floor holds the red value, so it must never enter a sum; it is only
// ever asked whether it is occupied.

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>

namespace dropline {

inline constexpr int columns = 7;
inline constexpr int rows = 6;      // playing rows 0 to 5
inline constexpr int floorRows = 2; // rows 6 and 7
inline constexpr int boardRows = rows + floorRows;

inline constexpr std::int16_t empty = 0;
inline constexpr std::int16_t red = 1;
inline constexpr std::int16_t yellow = 10;

static_assert(4 * red < yellow, "four red counters must not reach the value of one yellow");
static_assert(4 * red + 4 * yellow < 256, "a sum of four cells fits any small integer");

// A column and a row are plain ints wherever the program holds them; the cells' values are std::int16_t.
struct Cell {
    int column = 0;
    int row = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
};

// A cell's place in the board's storage, column * 8 + row. Tables worked out at compile time hold
// places, so that each cell they read is a single load.
using Place = std::uint8_t;

constexpr Place placeOf(Cell cell)
{
    return static_cast<Place>(cell.column * boardRows + cell.row);
}
constexpr Cell cellOf(Place place)
{
    return {place / boardRows, place % boardRows};
}

class Board
{
public:
    constexpr Board()
    {
        for (int column = 0; column < columns; ++column)
            for (int row = rows; row < boardRows; ++row)
                cells[index(column, row)] = 1;
    }

    // Any cell of columns 0 to 6 and rows 0 to 7, the floor included.
    constexpr std::int16_t at(int column, int row) const { return cells[index(column, row)]; }
    constexpr std::int16_t at(Cell cell) const { return at(cell.column, cell.row); }
    constexpr bool occupied(int column, int row) const { return at(column, row) != empty; }
    constexpr bool occupied(Cell cell) const { return occupied(cell.column, cell.row); }
    constexpr std::int16_t at(Place place) const { return cells[place]; }
    constexpr bool occupied(Place place) const { return cells[place] != empty; }

    // Playing cells only: the floor is fixed.
    constexpr void set(int column, int row, std::int16_t value)
    {
        assert(row < rows);
        assert(value == empty || value == red || value == yellow);
        cells[index(column, row)] = value;
    }
    constexpr void set(Cell cell, std::int16_t value) { set(cell.column, cell.row, value); }

    // Empties the playing cells; the floor stays.
    constexpr void clear()
    {
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
                cells[index(column, row)] = empty;
    }

    // Gravity: no empty playing cell lies beneath a counter.
    constexpr bool fillsFromBottom() const
    {
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows - 1; ++row)
                if (occupied(column, row) && !occupied(column, row + 1))
                    return false;
        return true;
    }

    friend constexpr bool operator==(const Board &, const Board &) = default;

private:
    static constexpr int index(int column, int row)
    {
        assert(column >= 0 && column < columns && row >= 0 && row < boardRows);
        return placeOf(Cell{column, row});
    }

    std::array<std::int16_t, columns * boardRows> cells{};
};

// Cell tests
constexpr bool supported(const Board &board, Cell cell)
{
    return board.occupied(cell.column, cell.row + 1);
}
constexpr bool columnFull(const Board &board, int column)
{
    return board.occupied(column, 0);
}
constexpr bool boardFull(const Board &board)
{
    for (int column = 0; column < columns; ++column)
        if (!columnFull(board, column))
            return false;
    return true;
}

// The row a counter dropped into the column comes to rest in; none when the column is full.
constexpr std::optional<int> landingrow(const Board &board, int column)
{
    for (int row = rows - 1; row >= 0; --row)
        if (!board.occupied(column, row))
            return row;
    return std::nullopt;
}

} // namespace dropline
