#pragma once

#include "game/board.h"

// Columns and rows as players count them, on the keys and in what a screen reader says: columns 1
// to 7 from the left, as the keys that drop into them; rows 1 to 6 up from the bottom, as a column
// fills, so the first counter dropped into a column is in row 1.
constexpr int spokenColumn(int column)
{
    return column + 1;
}

// The column a player's number names, the inverse of spokenColumn; -1 when it names none.
constexpr int columnSpokenAs(int number)
{
    const int column = number - spokenColumn(0);
    return column >= 0 && column < dropline::columns ? column : -1;
}

constexpr int spokenRow(int row)
{
    return dropline::rows - row;
}
