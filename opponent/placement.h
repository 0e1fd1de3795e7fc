#pragma once

#include "game/gamestate.h"

namespace dropline {

// Placement

// Puts the computer's red counter on (movecol, moverow). The caller has chosen an empty,
// supported cell; nothing is tested and nothing else changes.
void placecomp(GameState &state);

} // namespace dropline
