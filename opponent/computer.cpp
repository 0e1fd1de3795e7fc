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

void tell(TurnObserver *observer, const GameState &state, Tactic tactic, std::int16_t target, Cell cell)
{
    if (observer)
        observer->chosen(state, tactic, target, cell);
}

// A chosen cell is recorded in movecol and moverow, and the computer's counter goes there.
void placeChosen(GameState &state, Cell cell)
{
    state.movecol = cell.column;
    state.moverow = cell.row;
    placecomp(state);
}

// How a tactic's counter finishes the move: through the line check, or, for the computer's own three
// completed, as a win declared at once without the check, so that a winning counter that also
// fills the top row is a loss for the human and not a draw.
enum class Finish { checked, won };

// Plays the cell a tactic run with its target chose.
ComputerMove playCell(GameState &state, TurnObserver *observer, Tactic tactic, std::int16_t target, Cell cell,
                      Finish finish)
{
    tell(observer, state, tactic, target, cell);
    placeChosen(state, cell);
    if (finish == Finish::won)
        endGame(state, Result::youLose);
    else
        checkfour(state, 4);
    state.moved = 'y';
    return {cell, tactic};
}

// Plays the cell a tactic run with its target chose, when it found one, and reports in moved
// whether it did. Kept apart from playCell, so that this check is inlined into the chain: a tactic
// that finds nothing costs no call, and its empty result stays out of memory.
inline std::optional<ComputerMove> play(GameState &state, TurnObserver *observer, Tactic tactic, std::int16_t target,
                                        std::optional<Cell> cell, Finish finish = Finish::checked)
{
    if (!cell) {
        state.moved = 'n';
        return std::nullopt;
    }
    return playCell(state, observer, tactic, target, *cell, finish);
}

// Neither fallback writes moved. The random move leaves movecol and moverow alone.
std::optional<ComputerMove> centerFallback(GameState &state, TurnObserver *observer)
{
    const auto cell = centermove(state.board, state.danger);
    if (!cell)
        return std::nullopt;
    tell(observer, state, Tactic::centermove, 0, *cell);
    placeChosen(state, *cell);
    checkfour(state, 4);
    return ComputerMove{*cell, Tactic::centermove};
}

std::optional<ComputerMove> randomFallback(GameState &state, RandomSource &random, TurnObserver *observer)
{
    const auto cell = randommove(state.board, state.danger, random);
    if (!cell)
        return std::nullopt;
    tell(observer, state, Tactic::randommove, 0, *cell);
    state.board.set(*cell, red);
    checkfour(state, 4);
    return ComputerMove{*cell, Tactic::randommove};
}

} // namespace

std::optional<ComputerMove> Computer::computerTurn(GameState &state)
{
    if (state.gameon == 'n')
        return std::nullopt;
    if (level.level() == Level::easy)
        return randomFallback(state, random, observer);
    const Board &board = state.board;
    const DangerMap &danger = state.danger;
    if (auto move = play(state, observer, Tactic::findthree, 3, findthree(board, 3), Finish::won))
        return move;
    if (auto move = play(state, observer, Tactic::findthree, 30, findthree(board, 30)))
        return move;
    markdanger(state.board, state.danger, [&] {
        if (observer)
            observer->marked(state);
    });
    if (auto move = play(state, observer, Tactic::findpair, 2, findpair(board, danger, 2)))
        return move;
    if (auto move = play(state, observer, Tactic::findpair, 20, findpair(board, danger, 20)))
        return move;
    if (auto move = play(state, observer, Tactic::findsplit, 2, findsplit(board, danger, 2)))
        return move;
    if (auto move = play(state, observer, Tactic::findsplit, 20, findsplit(board, danger, 20)))
        return move;
    if (auto move = play(state, observer, Tactic::findgap, 1, findgap(board, danger, 1)))
        return move;
    // findgap with target 10 hands over to the level's fallback when it finds nothing, and leaves
    // moved as findgap 1 wrote it.
    if (const auto cell = findgap(board, danger, 10))
        return play(state, observer, Tactic::findgap, 10, cell);
    if (level.level() == Level::difficult)
        return centerFallback(state, observer);
    return randomFallback(state, random, observer);
}

} // namespace dropline
