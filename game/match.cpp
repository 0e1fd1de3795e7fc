/*
 * Restarts play and clears the tallies; a change of mode runs through newgame and so drops the
 * game under way.
 */
#include "match.h"

namespace dropline {

void newgame(GameState &state)
{
    state.board.clear();
    state.danger.clear();
    // Only hidden: whowon keeps the last result's text, which a comparison of states still sees.
    state.whowonShown = false;
    state.turn = Colour::yellow;
    state.currentShown = true;
    state.gameon = 'y';
}

void switchMode(GameState &state)
{
    newgame(state);
    state.tallies = {};
    state.mode = oneplayer(state) ? Mode::twoplayer : Mode::oneplayer;
}

void chooseOnePlayer(GameState &state)
{
    if (!oneplayer(state))
        switchMode(state);
}

void chooseTwoPlayer(GameState &state)
{
    if (oneplayer(state))
        switchMode(state);
}

void reset(GameState &state)
{
    state.tallies = {};
}

} // namespace dropline
