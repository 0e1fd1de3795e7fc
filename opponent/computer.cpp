#include "computer.h"

#include <optional>

#include "danger.h"
#include "fallback.h"
#include "findthree.h"
#include "game/checkfour.h"
#include "game/gamestate.h"
#include "gaps.h"
#include "pairs.h"
#include "placement.h"

namespace dropline {

namespace {

// A chosen cell is recorded in movecol and moverow, and the computer's counter goes there.
void placechosen(GameState &state, Cell cell)
{
    state.movecol = cell.column;
    state.moverow = cell.row;
    placecomp(state);
}

// How a tactic's counter ends the move: through the line check, or, for the computer's own three
// completed, as a win declared at once without the check, so that a winning counter that also
// fills the top row is a loss for the human and not a draw.
enum class Ending { checked, won };

// Plays the cell a tactic chose and reports in moved whether it found one.
bool play(GameState &state, std::optional<Cell> cell, Ending ending = Ending::checked)
{
    if (cell) {
        placechosen(state, *cell);
        if (ending == Ending::won)
            endgame(state, Result::youlose);
        else
            checkfour(state, 4);
    }
    state.moved = cell ? 'y' : 'n';
    return cell.has_value();
}

// Neither fallback writes moved. The random move leaves movecol and moverow alone.
void centerfallback(GameState &state)
{
    if (const auto cell = centermove(state.board, state.danger)) {
        placechosen(state, *cell);
        checkfour(state, 4);
    }
}

void randomfallback(GameState &state, RandomSource &random)
{
    if (const auto cell = randommove(state.board, state.danger, random)) {
        state.board.set(*cell, red);
        checkfour(state, 4);
    }
}

} // namespace

void Computer::computerturn(GameState &state)
{
    if (state.gameon == 'n')
        return;
    if (settings.level() == Level::easy) {
        randomfallback(state, random);
        return;
    }
    if (play(state, findthree(state.board, 3), Ending::won))
        return;
    if (play(state, findthree(state.board, 30)))
        return;
    markdanger(state.board, state.danger);
    if (play(state, findpair(state.board, state.danger, 2)))
        return;
    if (play(state, findpair(state.board, state.danger, 20)))
        return;
    if (play(state, findsplit(state.board, state.danger, 2)))
        return;
    if (play(state, findsplit(state.board, state.danger, 20)))
        return;
    if (play(state, findgap(state.board, state.danger, 1)))
        return;
    // findgap with target 10 hands over to the level's fallback when it finds nothing, and leaves
    // moved as findgap 1 wrote it.
    if (const auto cell = findgap(state.board, state.danger, 10)) {
        play(state, cell);
        return;
    }
    if (settings.level() == Level::difficult)
        centerfallback(state);
    else
        randomfallback(state, random);
}

} // namespace dropline
