#pragma once

#include "game/computerturn.h"
#include "game/level.h"
#include "randomsource.h"
#include "turnobserver.h"

namespace dropline {

// The computer's turn in one-player mode: at Easy a random column, otherwise the tactic chain
// ending in the level's fallback move. The level is read afresh at every turn.
class Computer final : public ComputerTurn
{
public:
    Computer(const LevelSource &level, RandomSource &random, TurnObserver *observer = nullptr)
        : level(level), random(random), observer(observer)
    {
    }
    std::optional<ComputerMove> computerTurn(GameState &state) override;

private:
    const LevelSource &level;
    RandomSource &random;
    TurnObserver *observer; // none in the program itself
};

} // namespace dropline
