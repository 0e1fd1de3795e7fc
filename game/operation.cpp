/*
 * Routes one operation to the function that carries it out; all but a column input end at the
 * shared empty result.
 */
#include "operation.h"

#include "match.h"

namespace dropline {

Placed perform(GameState &state, const Operation &operation, ComputerTurn &computer, ChosenLevel &level)
{
    switch (operation.kind) {
    case Operation::Kind::column:
        return columnInput(state, operation.column, computer);
    case Operation::Kind::newgame:
        newgame(state);
        break;
    case Operation::Kind::switchMode:
        switchMode(state);
        break;
    case Operation::Kind::reset:
        reset(state);
        break;
    case Operation::Kind::level:
        // state is untouched, so a game under way goes on at the new level.
        level.choose(operation.level);
        break;
    case Operation::Kind::chooseOnePlayer:
        chooseOnePlayer(state);
        break;
    case Operation::Kind::chooseTwoPlayer:
        chooseTwoPlayer(state);
        break;
    }
    // A default Placed: accepted, with no counter.
    return {};
}

} // namespace dropline
