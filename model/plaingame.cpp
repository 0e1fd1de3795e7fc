/*
 * Works out what each command or column input leaves in the game state, on copies except in
 * endGame, which changes the state it is given. Choosing a mode builds on the mode switch, and
 * that on a new game. A finished game is first described as a text and a tally member, which
 * endGame then applies.
 */
#include "plaingame.h"

#include "plainrules.h"

namespace dropline::model {

GameState afterNewGame(GameState state)
{
    // The fields moved, movecol, moverow and the text in whowon carry over from the previous game.
    state.board = Board{};
    state.danger = DangerMap{};
    state.gameon = 'y';
    state.turn = Colour::yellow;
    state.currentShown = true;
    state.whowonShown = false;
    return state;
}

GameState afterModeSwitch(GameState state)
{
    state = afterNewGame(state);
    state.tallies = {};
    state.mode = state.mode == Mode::oneplayer ? Mode::twoplayer : Mode::oneplayer;
    return state;
}

GameState afterChoosing(GameState state, Mode mode)
{
    if (state.mode == mode)
        return state;
    return afterModeSwitch(state);
}

GameState afterReset(GameState state)
{
    state.tallies = {};
    return state;
}

bool refused(const GameState &state, int column)
{
    // Only 'n' closes input, so the blank gameon at start-up accepts a column too. Row 0 is the
    // top.
    return state.gameon == 'n' || state.board.at(column, 0) != empty;
}

std::int16_t mover(const GameState &state)
{
    return state.mode == Mode::oneplayer || state.turn == Colour::yellow ? yellow : red;
}

Colour turnAfterMove(const GameState &state)
{
    return state.mode == Mode::oneplayer || state.turn == Colour::red ? Colour::yellow : Colour::red;
}

GameOver gameOver(Mode mode, std::int16_t winner)
{
    if (winner == empty)
        return {"Draw!", &Tallies::drawtally};
    if (mode == Mode::oneplayer)
        return winner == red ? GameOver{"You Lose", &Tallies::comptally} : GameOver{"You Win!", &Tallies::playertally};
    return winner == red ? GameOver{"Red Wins!", &Tallies::redtally} : GameOver{"Yellow Wins!", &Tallies::yellowtally};
}

GameOver gameOver(const Board &board, Mode mode)
{
    // Yellow is tested first, so it wins a board holding lines of both colours.
    const std::int16_t winner = fourInALine(board, yellow) ? yellow : fourInALine(board, red) ? red : empty;
    return gameOver(mode, winner);
}

void endGame(GameState &state, const GameOver &end)
{
    state.whowon = end.text;
    state.whowonShown = true;
    state.currentShown = false;
    // Each call counts once more, so call this once per game.
    ++(state.tallies.*end.tally);
    state.gameon = 'n';
}

} // namespace dropline::model
