#pragma once

#include <cstdint>

#include "game/settings.h"

namespace dropline::selfplay {

// How the computer's level fares against two simple players: one that drops into any column that
// is not full, and a greedy one that wins when it can, blocks when it must and otherwise plays
// like the first. The player is yellow and moves first, as in the game.
enum class Opponent { uniform, greedy };

// The computer's wins, draws and losses.
struct Record {
    long wins = 0;
    long draws = 0;
    long losses = 0;
};

Record measure(Level level, Opponent opponent, long games, std::uint64_t seed);

} // namespace dropline::selfplay
