#pragma once

#include <cstdint>

#include "game/level.h"
#include "generator.h"

namespace dropline::selfplay {

// The computer's wins, draws and losses.
struct Record {
    long wins = 0, draws = 0, losses = 0;
};

// How the computer's level fares against a simulated human of the style: one that drops into any
// column that is not full, or a greedy one that wins when it can, blocks when it must and otherwise
// plays like the first. The human is yellow and moves first, as in the game.
Record measure(Level level, SimulatedHuman::Style style, long games, std::uint64_t seed);

} // namespace dropline::selfplay
