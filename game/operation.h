#pragma once

#include <cstdint>

#include "computerturn.h"
#include "gamestate.h"
#include "level.h"
#include "moves.h"

namespace dropline {

// One thing a player does to the game: what scripted and random games are made of, and what the
// window's commands are carried out as.
struct Operation {
    // chooseTwoPlayer comes last, so that every kind lies between column and it.
    enum class Kind : std::uint8_t { column, newgame, switchMode, reset, level, chooseOnePlayer, chooseTwoPlayer };
    Kind kind = Kind::newgame;
    int column = 0;              // column: the column dropped into, 0 to 6
    Level level = Level::medium; // level: the level chosen
};

// Carries out the operation as the window's command does, and says what it placed. Only a column
// input can be refused. A level chosen goes to `level`, which the computer reads.
Placed perform(GameState &state, const Operation &operation, ComputerTurn &computer, ChosenLevel &level);

} // namespace dropline
