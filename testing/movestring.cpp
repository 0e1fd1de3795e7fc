/*
 * Plays a string of column keys into a game, one columnInput call per key, until one is refused.
 */
#include "movestring.h"

#include <cassert>

namespace dropline {

int columnOfKey(char key)
{
    assert(key >= '1' && key < '1' + columns);
    return key - '1';
}

int playMoves(GameState &state, std::string_view moves, ComputerTurn &computer,
              const std::function<void(const Placed &)> &each)
{
    int played = 0;
    for (const char key : moves) {
        const Placed placed = columnInput(state, columnOfKey(key), computer);
        // A refused move is neither counted nor passed to each.
        if (placed.input == Input::refused)
            break;
        ++played;
        if (each)
            each(placed);
    }
    return played;
}

} // namespace dropline
