#pragma once

// A game written as the keys a player types: "4435" drops counters into columns 4, 4, 3 and 5,
// counted from 1 as the keys "1" to "7" are, whoever's turn it is. The tests write games so, and
// the window's tests type the same strings.

#include <functional>
#include <string_view>

#include "game/computerturn.h"
#include "game/gamestate.h"
#include "game/moves.h"

namespace dropline {

// The column, from 0, that a key "1" to "7" drops into.
int columnOfKey(char key);

// Plays the moves in order through the column input, as the keys do, and calls each (when given)
// after every move played. Stops at the end of the string or at the first move refused, a full
// column or a game over: returns how many were played before it.
int playMoves(GameState &state, std::string_view moves, ComputerTurn &computer,
              const std::function<void(const Placed &)> &each = {});

} // namespace dropline
