/*
 * Places the computer's red counter, relying on movecol and moverow being set beforehand.
 */
#include "placement.h"

#include <cassert>

namespace dropline {

void placecomp(GameState &state)
{
    const Cell cell{state.movecol, state.moverow};
    assert(!state.board.occupied(cell) && supported(state.board, cell));
    state.board.set(cell, red);
}

} // namespace dropline
