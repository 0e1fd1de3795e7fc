#pragma once

// New Game, the mode switch and its menu items, Reset, the human's column input and the end of a
// game as the rules describe them.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/gamestate.h"

namespace dropline::model {

// What New Game leaves: an empty board and map, input open, yellow to move, the indicator back in
// place of the result; the mode and the tallies as they were.
GameState afterNewGame(GameState state);
// A new game in the other mode, every tally at 0.
GameState afterModeSwitch(GameState state);
// The menu item of a mode ("1 Player", "2 Player"): nothing at all when that mode is in force
// already, otherwise the mode switch.
GameState afterChoosing(GameState state, Mode mode);
// Every tally at 0, nothing else changed.
GameState afterReset(GameState state);

// A column input is refused, with nothing changed, when the game is over or the column is full.
bool refused(const GameState &state, int column);
// The colour of the counter an accepted column input drops on the column's lowest empty cell:
// yellow in one-player mode, where the human plays yellow, otherwise the colour whose turn it is.
std::int16_t mover(const GameState &state);
// The turn the indicator shows after an accepted column input: yellow again in one-player mode,
// otherwise the other colour's, even when the move ends the game.
Colour turnAfterMove(const GameState &state);

// How a game is over: the text shown in place of the turn indicator and the tally that counts it.
struct GameOver {
    std::string_view text;
    std::int32_t Tallies::*tally;
};

// A game won by the colour (red or yellow) in the mode; a draw when it is empty.
GameOver gameOver(Mode mode, std::int16_t winner);
// The game over on the board, in the mode: won by the colour with four in a line, otherwise a draw.
GameOver gameOver(const Board &board, Mode mode);

// The end of the game as the state shows it: the text instead of the indicator, the tally one up,
// input closed.
void endGame(GameState &state, const GameOver &end);

} // namespace dropline::model
