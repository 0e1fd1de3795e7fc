#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/computerturn.h"
#include "game/gamestate.h"

namespace dropline {

// Told what a turn decides at the moment it decides it, so that the turn can be followed from the
// outside. A turn with no observer does exactly the same.
class TurnObserver
{
public:
    // After the danger map's marking step, before its clearing step.
    virtual void marked(const GameState &state) = 0;
    // A cell is chosen and about to be played: the state is still the one it was chosen on. The
    // target is the tactic's; 0 for the fallback moves.
    virtual void chosen(const GameState &state, Tactic tactic, std::int16_t target, Cell cell) = 0;

protected:
    ~TurnObserver() = default;
};

} // namespace dropline
