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

// Plays the cell a tactic chose: the choice is recorded, the counter placed and the line check
// run, and the tactic reports that it moved. With no cell it reports that it did not.
bool play(GameState &state, std::optional<Cell> cell)
{
    if (!cell) {
        state.moved = 'n';
        return false;
    }
    state.movecol = cell->column;
    state.moverow = cell->row;
    placecomp(state);
    checkfour(state, 4);
    state.moved = 'y';
    return true;
}

// Completing its own three wins at once: the result is declared here, without the line check, so
// a winning counter that also fills the top row is a loss for the human and not a draw.
bool playwin(GameState &state, std::optional<Cell> cell)
{
    if (!cell) {
        state.moved = 'n';
        return false;
    }
    state.movecol = cell->column;
    state.moverow = cell->row;
    placecomp(state);
    endgame(state, Result::youlose);
    state.moved = 'y';
    return true;
}

// Neither fallback writes moved. The random move leaves movecol and moverow alone.
void centerfallback(GameState &state)
{
    const auto cell = centermove(state.board, state.danger);
    if (!cell)
        return;
    state.movecol = cell->column;
    state.moverow = cell->row;
    placecomp(state);
    checkfour(state, 4);
}

void randomfallback(GameState &state, RandomSource &random)
{
    const auto cell = randommove(state.board, state.danger, random);
    if (!cell)
        return;
    state.board.set(*cell, red);
    checkfour(state, 4);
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
    if (playwin(state, findthree(state.board, 3)))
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
