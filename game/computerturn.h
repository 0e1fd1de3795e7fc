#pragma once

#include <cstdint>
#include <optional>

#include "board.h"

namespace dropline {

struct GameState;

// The routines of the computer's turn that can choose its cell.
enum class Tactic : std::uint8_t { findthree, findpair, findsplit, findgap, centermove, randommove };

// The computer's counter: the cell it went to and the routine that chose that cell.
struct ComputerMove {
    Cell cell;
    Tactic tactic;
    friend constexpr bool operator==(ComputerMove, ComputerMove) = default;
};

// The computer's reply in one-player mode, run by the move routine after the human's counter
// when the game goes on. It places at most one red counter, says which, and may end the game.
class ComputerTurn
{
public:
    virtual std::optional<ComputerMove> computerTurn(GameState &state) = 0;

protected:
    ~ComputerTurn() = default;
};

} // namespace dropline
