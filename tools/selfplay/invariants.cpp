/*
 * Judges one played operation at a time by working out, with the plain rules in model/, what the
 * state after it should be. check first looks at the board and the danger flags by themselves,
 * then compares the operation's effect, then has checkEnd compare the end of the game, the display
 * and the tallies. The Checker carries the last mover, the started flag and its own tallies from
 * one operation to the next, so the operations must come in the order they were played, each once.
 * The first violation ends the check and may leave that memory behind the state, so a sitting
 * cannot be checked on past it.
 */
#include "invariants.h"

#include <bit>
#include <string_view>
#include <vector>

#include "model/plaingame.h"
#include "model/plainrules.h"
#include "testing/boardtext.h"
#include "testing/statetext.h"

namespace dropline::selfplay {

using model::counters;
using model::fourInALine;
using model::opponentOf;
using model::playable;
using model::topRowFull;
using model::unmarkedLandingLeft;

namespace {

// Expects the colour of a counter: empty would come out as yellow too.
std::string colourName(std::int16_t colour)
{
    return colour == red ? "red" : "yellow";
}

// Returns the optional already filled, so that a check can report and leave in one statement.
std::optional<Violation> broken(std::string invariant, std::string detail)
{
    return Violation{std::move(invariant), std::move(detail)};
}

// The playing cells whose values differ.
std::vector<Cell> changedCells(const Board &a, const Board &b)
{
    // The floor rows are left out; checkBoard tests them.
    std::vector<Cell> cells;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            if (a.at(column, row) != b.at(column, row))
                cells.push_back({column, row});
    return cells;
}

// Whether the routine may choose the turn's cell at the level: at Easy only the random move, with
// no marking step before it; otherwise the chain and the level's own fallback. A level this does
// not name chooses nothing that belongs to it, so a new one fails the check until it is named.
bool belongsToLevel(Level level, Tactic tactic, bool marked)
{
    // Medium falls back on the random move and Difficult on the centre move, so each refuses only
    // the other's fallback. There is no default label, so a compiler that warns about unhandled
    // enumerators points here when a level is added.
    switch (level) {
    case Level::easy:
        return tactic == Tactic::randommove && !marked;
    case Level::medium:
        return tactic != Tactic::centermove;
    case Level::difficult:
        return tactic != Tactic::randommove;
    }
    return false;
}

// The danger map as it is stored, so that a value other than 0 and 1 shows.
using RawFlags = std::array<std::int8_t, columns * rows>;
// Holds the map to one byte per playing cell, as the bit_cast below needs.
static_assert(sizeof(RawFlags) == sizeof(DangerMap));

std::optional<Violation> checkBoard(const Board &board)
{
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const std::int16_t value = board.at(column, row);
            if (value != empty && value != red && value != yellow)
                return broken("cells", "cell " + cellText({column, row}) + " holds " + std::to_string(value));
        }
        // The rows below the playing area must keep the value 1 whatever is played above them.
        for (int row = rows; row < boardRows; ++row)
            if (board.at(column, row) != 1)
                return broken("floor", "floor cell " + cellText({column, row}) + " holds " +
                                           std::to_string(board.at(column, row)));
        // Row 0 is the top. A counter in row 3 over an empty row 4 fails; the loop stops before
        // the lowest playing row, which rests on the floor and has no playing cell beneath it.
        for (int row = 0; row + 1 < rows; ++row)
            if (board.at(column, row) != empty && board.at(column, row + 1) == empty)
                return broken("gravity", "cell " + cellText({column, row}) + " holds a counter over an empty cell");
    }
    return std::nullopt;
}

std::optional<Violation> checkDangerValues(const DangerMap &danger)
{
    // Reads the stored bytes instead of asking marked(), whose yes or no would not show a stray
    // value.
    const auto flags = std::bit_cast<RawFlags>(danger);
    for (std::size_t index = 0; index < flags.size(); ++index)
        if (flags[index] != 0 && flags[index] != 1)
            return broken("danger values", "a flag holds " + std::to_string(flags[index]));
    return std::nullopt;
}

// Compares the whole state, so a field the operation had no business with is caught as well as a
// wrong result. The invariant is the name the report shows.
std::optional<Violation> expectExactly(const GameState &expected, const GameState &after, std::string invariant)
{
    GameState compared = expected;
    // The text is taken over only when both states hide it. If just one shows it, whowonShown
    // differs and the comparison fails anyway.
    if (!compared.whowonShown && !after.whowonShown)
        compared.whowon = after.whowon; // a hidden text is nobody's business
    if (compared == after)
        return std::nullopt;
    return broken(std::move(invariant), "it changed " + differences(compared, after) + " wrongly");
}

} // namespace

Mode modeChosen(Operation::Kind kind)
{
    // Any kind but chooseOnePlayer gives two-player, so callers must have sorted out the other
    // kinds first.
    return kind == Operation::Kind::chooseOnePlayer ? Mode::oneplayer : Mode::twoplayer;
}

bool startsGame(const Operation &operation, const GameState &before)
{
    switch (operation.kind) {
    case Operation::Kind::newgame:
    case Operation::Kind::switchMode:
        return true;
    case Operation::Kind::chooseOnePlayer:
    case Operation::Kind::chooseTwoPlayer:
        // In two-player mode "1 Player" starts a game and "2 Player" does not, which is why the
        // state before is needed.
        return before.mode != modeChosen(operation.kind);
    case Operation::Kind::column:
    case Operation::Kind::reset:
    case Operation::Kind::level:
        return false;
    }
    return false;
}

Checker Checker::resumedAt(const GameState &state)
{
    Checker checker;
    checker.counted = state.tallies;
    checker.started = state.gameon != ' ';
    const int yellows = counters(state.board, yellow);
    const int reds = counters(state.board, red);
    // Yellow opens each game and the colours alternate, so the counts give the last mover: 4
    // yellow and 3 red mean yellow, 3 and 3 mean red, and an empty board means nobody.
    checker.lastMover = yellows > reds ? yellow : reds > 0 ? red : empty;
    return checker;
}

std::optional<Violation> Checker::check(const PlayedOperation &played)
{
    // These come first so that the comparisons after them work on a well-formed board and map.
    if (auto violation = checkBoard(played.after.board))
        return violation;
    if (auto violation = checkDangerValues(played.after.danger))
        return violation;

    const GameState &before = played.before;
    const Operation::Kind kind = played.operation.kind;
    std::optional<Violation> violation;
    switch (kind) {
    case Operation::Kind::column:
        violation = checkColumn(played);
        break;
    case Operation::Kind::newgame:
        violation = expectExactly(model::afterNewGame(before), played.after, "New Game");
        break;
    case Operation::Kind::switchMode:
        violation = expectExactly(model::afterModeSwitch(before), played.after, "mode switch");
        break;
    case Operation::Kind::reset:
        violation = expectExactly(model::afterReset(before), played.after, "Reset");
        break;
    case Operation::Kind::level:
        // The level is not part of the expected change: the whole game state must stay as it was.
        violation = expectExactly(before, played.after, "level change");
        break;
    case Operation::Kind::chooseOnePlayer:
    case Operation::Kind::chooseTwoPlayer:
        violation = checkModeItem(played);
        break;
    }
    // A new game has no counter yet; a change of mode and Reset clear the tallies.
    const bool newGame = startsGame(played.operation, before);
    // New Game is the one start that keeps the tallies. A mode item whose mode was in force is
    // already excluded by startsGame.
    const bool modeChanged = newGame && kind != Operation::Kind::newgame;
    if (newGame) {
        lastMover = empty;
        started = true;
    }
    if (modeChanged || kind == Operation::Kind::reset)
        counted = {};
    if (violation)
        return violation;
    // Runs last because it relies on the last mover and the tallies brought up to date above.
    return checkEnd(played);
}

std::optional<Violation> Checker::checkModeItem(const PlayedOperation &played)
{
    const Mode mode = modeChosen(played.operation.kind);
    const std::string item = mode == Mode::oneplayer ? "1 Player" : "2 Player";
    const GameState expected = model::afterChoosing(played.before, mode);
    // With its mode in force the item does nothing at all, so even a hidden result text must stay.
    if (played.before.mode == mode && played.after != expected)
        return broken(item, "chosen with its mode in force, it changed " + differences(expected, played.after));
    // After a real change of mode the usual comparison applies, which overlooks a difference in a
    // hidden text.
    return expectExactly(expected, played.after, item);
}

// Plays the mover's counter on a copy of the board; whatever else differs must be the computer's
// reply. lastMover is set only on the paths that accept the move, and checkEnd needs it.
std::optional<Violation> Checker::checkColumn(const PlayedOperation &played)
{
    const GameState &before = played.before;
    const GameState &after = played.after;
    const int column = played.operation.column;
    // Worked out from the state before, and held against the reported input both ways: an open
    // column must not be refused, nor a closed one accepted.
    const bool closed = model::refused(before, column);

    if (played.input == Input::refused) {
        if (!closed)
            return broken("refusal", "column " + std::to_string(column) + " was refused with the column open");
        if (before != after)
            return broken("refusal", "a refused input changed " + differences(before, after));
        if (played.trace.turnRan)
            return broken("refusal", "the computer moved after a refused input");
        return std::nullopt;
    }
    if (closed)
        return broken("refusal",
                      "column " + std::to_string(column) + " took a counter when it was full or the game over");
    if (after.mode != before.mode)
        return broken("move", "a move changed the player mode");

    // A full column has been ruled out by now, so lowestEmpty has a cell to give.
    const Cell landing{column, *model::lowestEmpty(before.board, column)};
    const std::int16_t mover = model::mover(before);
    Board afterMover = before.board;
    afterMover.set(landing, mover);
    if (after.board.at(landing) != mover)
        return broken("move", "column " + std::to_string(column) + " did not get a " + colourName(mover) +
                                  " counter at " + cellText(landing));

    // The mover's own counter is already on the copy, so a correct two-player move leaves this
    // list empty and an answered one-player move leaves one cell.
    std::vector<Cell> others = changedCells(afterMover, after.board);
    if (!oneplayer(before)) {
        // The added 1 is the landing cell, which is not in the list: one stray cell reads as 2
        // changed cells.
        if (!others.empty())
            return broken("move", "a two-player move changed " + std::to_string(others.size() + 1) + " cells");
        if (played.trace.turnRan)
            return broken("move", "the computer moved in two-player mode");
        // These fields belong to the computer's turn, which does not run in this mode.
        if (after.danger != before.danger || after.moved != before.moved || after.movecol != before.movecol ||
            after.moverow != before.moverow)
            return broken("move", "a two-player move changed " + differences(before, after));
        lastMover = mover;
        return std::nullopt;
    }

    // A full top row ends the game as surely as a four, so in both cases the computer must not
    // reply.
    const bool yellowEnded = fourInALine(afterMover, yellow) || topRowFull(afterMover);
    if (yellowEnded) {
        if (!others.empty())
            return broken("move", "the computer answered the yellow counter that ended the game");
        if (after.danger != before.danger || after.moved != before.moved || after.movecol != before.movecol ||
            after.moverow != before.moverow)
            return broken("move", "the yellow counter that ended the game also changed " + differences(before, after));
        lastMover = yellow;
        return std::nullopt;
    }
    // The size is tested first, so front() is not reached on an empty list.
    if (others.size() != 1 || after.board.at(others.front()) != red)
        return broken("move", "the yellow counter at " + cellText(landing) + " was followed by " +
                                  std::to_string(others.size()) + " changed cells, not one red counter");
    // The reply is now the latest counter, so checkEnd will look for a red four and not a yellow
    // one.
    lastMover = red;
    return checkComputer(played, afterMover, others.front());
}

// Holds the red counter on the board against what the trace says the turn decided. The order
// matters: the choice is read only once it is known to exist, and the map checks at the end need
// the marking step's result.
std::optional<Violation> Checker::checkComputer(const PlayedOperation &played, const Board &afterYellow, Cell placed)
{
    const GameState &before = played.before;
    const GameState &after = played.after;
    const Trace &trace = played.trace;

    if (!playable(afterYellow, placed))
        return broken("computer cell", "the red counter went to " + cellText(placed) + ", not a supported empty cell");
    if (!trace.turnRan || trace.choices != 1 || !trace.choice)
        return broken("computer cell", "the turn chose " + std::to_string(trace.choices) + " cells, not one");
    const Trace::Choice &choice = *trace.choice;
    // The choice must also have been made on the board that includes the yellow counter just
    // played, not on an earlier position.
    if (choice.cell != placed || choice.board != afterYellow)
        return broken("computer cell", "the counter at " + cellText(placed) + " is not the cell " +
                                           cellText(choice.cell) + " chosen on the position after the yellow");

    // The random move may ignore the marks only when they leave no landing cell at all.
    if (choice.tactic != Tactic::findthree && choice.danger.marked(choice.cell) &&
        !(choice.tactic == Tactic::randommove && !unmarkedLandingLeft(choice.board, choice.danger)))
        return broken("danger respected", "the computer played " + cellText(choice.cell) + ", marked when chosen");

    // These two tactics stand outside the chain, and moved tells them from it below.
    const bool fallback = choice.tactic == Tactic::centermove || choice.tactic == Tactic::randommove;
    if (!belongsToLevel(played.level, choice.tactic, trace.marked.has_value()))
        return broken("level", "the turn's move does not belong to the level in force");
    // Outside Easy, only findthree may settle the turn before the marking step; a later tactic
    // must have had a fresh map.
    if (choice.tactic != Tactic::findthree && played.level != Level::easy && !trace.marked)
        return broken("danger marks", "the turn went past findthree without refreshing the danger map");

    // At Medium a findthree move must leave 'y' and a random move 'n'; at Easy the turn leaves the
    // field as it was.
    const char expectedMoved = played.level == Level::easy ? before.moved : fallback ? 'n' : 'y';
    if (after.moved != expectedMoved)
        return broken("moved",
                      std::string("moved is \"") + after.moved + "\" after the turn, not \"" + expectedMoved + "\"");
    // The random move does not record its cell, so the pair must still hold the previous one. The
    // centre move does record it, although it is a fallback too.
    const Cell kept = choice.tactic == Tactic::randommove ? Cell{before.movecol, before.moverow} : choice.cell;
    if (Cell{after.movecol, after.moverow} != kept)
        return broken("chosen cell",
                      "movecol/moverow hold " + cellText({after.movecol, after.moverow}) + ", not " + cellText(kept));

    if (!trace.marked) {
        if (after.danger != before.danger)
            return broken("danger marks", "the danger map changed in a turn that did not refresh it");
        return std::nullopt;
    }
    const DangerMap &marked = *trace.marked;
    // Marking may only add flags, and only on cells a counter could land on at that moment. A flag
    // from an earlier turn may stand elsewhere, so playable is asked of new flags only.
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            const Cell cell{column, row};
            if (before.danger.marked(cell) && !marked.marked(cell))
                return broken("danger marks", "the marking step cleared the flag at " + cellText(cell));
            if (marked.marked(cell) && !before.danger.marked(cell) && !playable(trace.markedOn, cell))
                return broken("danger marks", "a flag was set at " + cellText(cell) + ", not a landing cell then");
        }
    // If three columns are open and all three landing cells are marked, the map must come out
    // empty; with one of them unmarked it must stay as the step left it.
    const bool blocked = !unmarkedLandingLeft(trace.markedOn, marked);
    if (after.danger != (blocked ? DangerMap{} : marked))
        return broken("danger clearing", blocked ? "the map was not cleared with no unmarked landing cell left"
                                                 : "the map changed after its marking step");
    return std::nullopt;
}

// Runs after commands as well as moves, so a display or tally that changes outside a game's end is
// noticed too.
std::optional<Violation> Checker::checkEnd(const PlayedOperation &played)
{
    const GameState &before = played.before;
    const GameState &after = played.after;

    if (after.gameon != ' ' && after.gameon != 'y' && after.gameon != 'n')
        return broken("game end", std::string("gameon holds \"") + after.gameon + "\"");
    if (after.gameon == ' ' && started)
        return broken("game end", "gameon is blank after a new game");
    const bool four = lastMover != empty && fourInALine(after.board, lastMover);
    // Before the first counter neither colour may have a four; later only the last mover may,
    // since the game would have ended at the other's.
    if (lastMover == empty ? fourInALine(after.board, red) || fourInALine(after.board, yellow)
                           : fourInALine(after.board, opponentOf(lastMover)))
        return broken("game end", "a colour that did not move last has four in a line");
    const bool over = four || topRowFull(after.board);
    if ((after.gameon == 'n') != over)
        return broken("game end",
                      over ? "the game goes on although " + (four ? colourName(lastMover) + " has four in a line"
                                                                  : std::string("the top row is full"))
                           : "the game is over with no four in a line and the top row not full");

    // A counter that fills the top row and also makes four counts as a win, since empty, the draw,
    // is passed only without a four. While the game goes on the result is not used.
    const model::GameOver result = model::gameOver(after.mode, four ? lastMover : empty);
    if (over && (!after.whowonShown || after.currentShown || after.whowon != result.text))
        return broken("result display", "the end shows \"" + std::string(after.whowonShown ? after.whowon : "") +
                                            "\" and the indicator " + (after.currentShown ? "shown" : "hidden") +
                                            ", not \"" + std::string(result.text) + "\" in its place");
    // The result and the indicator take each other's place: exactly one of them is shown.
    if (!over && (after.whowonShown || !after.currentShown))
        return broken("result display", "the game goes on with the result shown or the indicator hidden");

    // In one-player mode the computer's reply is part of the same operation, so yellow is always
    // next. In two-player mode the counts decide: 5 and 5 give yellow, 5 yellow and 4 red give
    // red.
    const bool yellowToMove = oneplayer(after) || counters(after.board, yellow) == counters(after.board, red);
    if ((after.turn == Colour::yellow) != yellowToMove)
        return broken("turn indicator",
                      "the indicator shows " + std::string(after.turn == Colour::yellow ? "yellow" : "red") +
                          " to move with " + std::to_string(counters(after.board, yellow)) + " yellow and " +
                          std::to_string(counters(after.board, red)) + " red counters");

    // Only the column input that ends a game counts; refused input afterwards finds gameon already
    // 'n'. endings goes up last in the condition, so it numbers real ends from 1 and the default
    // miscounted of 0 matches none. With miscount(2) the second result is left out and the
    // comparison below fails.
    if (played.operation.kind == Operation::Kind::column && before.gameon != 'n' && over && ++endings != miscounted)
        ++(counted.*result.tally);
    // Compared after each operation and not just at a game's end, so tallies that were not
    // cleared, or were cleared wrongly, show at once.
    if (after.tallies != counted)
        return broken("tallies", "the tallies read " + talliesText(after.tallies) + "; the games played give " +
                                     talliesText(counted));
    return std::nullopt;
}

} // namespace dropline::selfplay
