#pragma once

#include <cstdint>

#include "board.h"
#include "gamestate.h"
#include "scan.h"

namespace dropline {

// Line check

// All 69 runs of four on the board, by direction. Floor rows never take part.
inline constexpr std::array<Scan, 4> lineScans{{
    {horizontal, 0, 3, 0, 5},
    {vertical, 0, 6, 0, 2},
    {falling, 0, 3, 0, 2},
    {rising, 0, 3, 3, 5},
}};

// Whether some run of four sums to the target: 4 for four red, 40 for four yellow.
bool findLine(const Board &board, std::int16_t target);

// Game end

enum class Result : std::uint8_t { youLose, youWin, redWins, yellowWins, draw };

// Shows the result in place of the turn indicator, counts it and closes input.
void endGame(GameState &state, Result result);

// Ends the game when the colour that has just moved (target 4 red, 40 yellow) has four in a line,
// or else when the board is full; otherwise changes nothing.
void checkfour(GameState &state, std::int16_t target);

} // namespace dropline
