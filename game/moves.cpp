/*
 * Drops the mover's counter: columnInput finds the landing cell, and playmove fills it, runs
 * checkfour and lets the computer reply only while gameon is not 'n'.
 */
#include "moves.h"

#include <cassert>

#include "checkfour.h"

namespace dropline {

Placed columnInput(GameState &state, int column, ComputerTurn &computer)
{
    assert(column >= 0 && column < columns);
    // Only 'n' refuses, so the blank gameon of start-up takes input too. The full-column test must
    // come before landingrow is dereferenced below.
    if (columnFull(state.board, column) || state.gameon == 'n')
        return {Input::refused, std::nullopt, std::nullopt};
    const Cell landing{column, *landingrow(state.board, column)};
    return {Input::accepted, landing, playmove(state, landing.column, landing.row, computer)};
}

std::optional<ComputerMove> playmove(GameState &state, int column, int row, ComputerTurn &computer)
{
    assert(landingrow(state.board, column) == row);
    if (oneplayer(state)) {
        state.board.set(column, row, yellow);
        // turn is neither read nor changed on this path: the human's counter is yellow each time.
        checkfour(state, 40);
        if (state.gameon == 'n')
            return std::nullopt;
        return computer.computerTurn(state);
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
    return std::nullopt;
}

} // namespace dropline
