/*
 * Answers questions about a board by plain scans over columns and rows, row 0 being the top. Only
 * the game-over test builds on others here, the line search and the top-row test. Nothing writes
 * to the board or the marks, so calls can come in any order.
 */
#include "plainrules.h"

namespace dropline::model {

bool fourInALine(const Board &board, std::int16_t colour)
{
    // Directions as column and row steps: across, down, falling and rising diagonals.
    constexpr int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto &step : steps)
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row) {
                int run = 0;
                for (int cell = 0; cell < 4; ++cell) {
                    const int c = column + cell * step[0];
                    const int r = row + cell * step[1];
                    // The range tests come before the read because lines started near an edge run
                    // off the board: across from column 5, the third cell would be column 7.
                    if (c < 0 || c >= columns || r < 0 || r >= rows || board.at(c, r) != colour)
                        break;
                    ++run;
                }
                if (run == 4)
                    return true;
            }
    return false;
}

bool topRowFull(const Board &board)
{
    for (int column = 0; column < columns; ++column)
        if (board.at(column, 0) == empty)
            return false;
    return true;
}

bool over(const Board &board)
{
    return fourInALine(board, yellow) || fourInALine(board, red) || topRowFull(board);
}

std::optional<int> lowestEmpty(const Board &board, int column)
{
    for (int row = rows - 1; row >= 0; --row)
        if (board.at(column, row) == empty)
            return row;
    return std::nullopt;
}

bool playable(const Board &board, Cell cell)
{
    // For the bottom row this reads one row below the board, where the floor must read as not
    // empty.
    return board.at(cell) == empty && board.at(cell.column, cell.row + 1) != empty;
}

int counters(const Board &board, std::int16_t colour)
{
    int count = 0;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            count += board.at(column, row) == colour;
    return count;
}

bool unmarkedLandingLeft(const Board &board, const DangerMap &danger)
{
    for (int column = 0; column < columns; ++column) {
        // A full column has no landing cell; without this skip it would hold no empty mark and
        // count as unmarked.
        if (board.at(column, 0) != empty)
            continue;
        bool emptyMarked = false;
        for (int row = 0; row < rows; ++row)
            if (board.at(column, row) == empty && danger.marked(column, row))
                emptyMarked = true;
        if (!emptyMarked)
            return true;
    }
    return false;
}

} // namespace dropline::model
