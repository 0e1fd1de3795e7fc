#include "match.h"

namespace dropline {

void newgame(GameState &state)
{
    state.board.clear();
    state.danger.clear();
    state.whowonshown = false;
    state.turn = Colour::yellow;
    state.currentshown = true;
    state.gameon = 'y';
}

void switchmode(GameState &state)
{
    newgame(state);
    state.tallies = {};
    state.mode = oneplayer(state) ? Mode::twoplayer : Mode::oneplayer;
}

void chooseoneplayer(GameState &state)
{
    if (!oneplayer(state))
        switchmode(state);
}

void choosetwoplayer(GameState &state)
{
    if (oneplayer(state))
        switchmode(state);
}

void reset(GameState &state)
{
    state.tallies = {};
}

} // namespace dropline
