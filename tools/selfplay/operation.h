#pragma once

#include <cstdint>

#include "game/settings.h"

namespace dropline::selfplay {

// One thing a player can do to the game, as the replay tool's scripts name them.
struct Operation {
    enum class Kind : std::uint8_t { column, newgame, switchmode, reset, level };
    Kind kind = Kind::newgame;
    std::int8_t column = 0;      // column: the column dropped into, 0 to 6
    Level level = Level::medium; // level: the level chosen
};

} // namespace dropline::selfplay
