/*
 * Runs the computer's turn and copies what it reports through the observer callbacks into the
 * trace, which builds up until forget().
 */
#include "turntrace.h"

namespace dropline::selfplay {

std::optional<ComputerMove> TracingComputer::computerTurn(GameState &state)
{
    trace.turnRan = true;
    // Restarts the draw count, so the bound applies to this turn alone.
    random.startTurn();
    return computer.computerTurn(state);
}

void TracingComputer::marked(const GameState &state)
{
    trace.marked = state.danger;
    trace.markedOn = state.board;
}

void TracingComputer::chosen(const GameState &state, Tactic tactic, std::int16_t target, Cell cell)
{
    ++trace.choices;
    trace.choice = Trace::Choice{tactic, target, cell, state.board, state.danger};
}

} // namespace dropline::selfplay
