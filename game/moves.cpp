#include "moves.h"

#include <cassert>

#include "checkfour.h"

namespace dropline {

Input columnInput(GameState &state, int column, ComputerTurn &computer)
{
    assert(column >= 0 && column < columns);
    if (columnFull(state.board, column) || state.gameon == 'n')
        return Input::refused;
    playmove(state, column, *landingrow(state.board, column), computer);
    return Input::accepted;
}

void playmove(GameState &state, int column, int row, ComputerTurn &computer)
{
    assert(landingrow(state.board, column) == row);
    if (oneplayer(state)) {
        state.board.set(column, row, yellow);
        checkfour(state, 40);
        if (state.gameon == 'n')
            return;
        computer.computerTurn(state);
        return;
    }
    // The turn passes before the check, so a winning move swaps the indicator too.
    if (state.turn == Colour::red) {
        state.board.set(column, row, red);
        state.turn = Colour::yellow;
        checkfour(state, 4);
    } else {
        state.board.set(column, row, yellow);
        state.turn = Colour::red;
        checkfour(state, 40);
    }
}

} // namespace dropline
