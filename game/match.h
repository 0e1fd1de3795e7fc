#pragma once

#include "gamestate.h"

namespace dropline {

// New game, player mode and tallies

// A fresh game in the same mode, yellow to move; the tallies stay.
void newgame(GameState &state);

// A fresh game in the other mode, with every tally back at 0.
void switchMode(GameState &state);

// The menu items of the mode: switch only when that mode is not yet in force.
void chooseOnePlayer(GameState &state);
void chooseTwoPlayer(GameState &state);

// Every tally back at 0; the game under way goes on.
void reset(GameState &state);

} // namespace dropline
