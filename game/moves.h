#pragma once

#include <cstdint>
#include <optional>

#include "computerturn.h"
#include "gamestate.h"

namespace dropline {

enum class Input : std::uint8_t { accepted, refused };

// What an input placed, as the game knew it when it set the cells: whether the input was taken,
// the cell of the mover's counter, and the computer's counter when it replied. Only a column input
// places counters.
struct Placed {
    Input input = Input::accepted;
    std::optional<Cell> player;
    std::optional<ComputerMove> computer;
};

// A click on a column or one of the keys "1" to "7". Refused, with nothing changed, when the
// column is full or the game is over; otherwise the mover's counter drops to the landing row.
Placed columnInput(GameState &state, int column, ComputerTurn &computer);

// Places the mover's counter on (column, row), the column's landing row, and carries out the rest
// of the move: the line check and then, in one-player mode, the computer's reply, which it returns.
std::optional<ComputerMove> playmove(GameState &state, int column, int row, ComputerTurn &computer);

} // namespace dropline
