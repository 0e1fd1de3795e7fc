#pragma once

#include <optional>
#include <string>

#include "game/gamestate.h"
#include "game/level.h"
#include "game/moves.h"
#include "game/operation.h"
#include "turntrace.h"

namespace dropline::selfplay {

// One operation as it was played: the state before and after it, and what the computer's turn
// decided on the way.
struct PlayedOperation {
    const GameState &before;
    Operation operation;
    Input input; // column inputs only
    Level level; // in force while the operation ran
    const GameState &after;
    const Trace &trace;
};

// The mode a menu item of the mode chooses; the kind must be one of those two.
Mode modeChosen(Operation::Kind kind);

// Whether the operation, played in the state, starts a game: New Game, the mode switch, and the
// menu item of the mode not in force (the one of the mode in force does nothing).
bool startsGame(const Operation &operation, const GameState &before);

// The invariant an operation broke, by the name the report gives it, and what was seen.
struct Violation {
    std::string invariant;
    std::string detail;
};

// Checks every operation of a sitting against the rules of play, keeping what it needs to know of
// the sitting itself: the results since the tallies were last cleared, counted here and never read
// back from the state, and the colour that moved last.
class Checker
{
public:
    // A sitting from the program's start.
    Checker() = default;
    // A sitting already under way in a position reached by legal play; its tallies are taken as
    // counted. For checking single operations.
    static Checker resumedAt(const GameState &state);

    // Test only: the result of the nth game end seen, from 1, goes uncounted, a fault the tally
    // check then reports in a state that play really reached.
    void miscount(int nth) { miscounted = nth; }

    std::optional<Violation> check(const PlayedOperation &played);

private:
    std::optional<Violation> checkColumn(const PlayedOperation &played);
    std::optional<Violation> checkModeItem(const PlayedOperation &played);
    std::optional<Violation> checkComputer(const PlayedOperation &played, const Board &afterYellow, Cell red);
    std::optional<Violation> checkEnd(const PlayedOperation &played);

    Tallies counted;
    std::int16_t lastMover = empty; // the colour of the game's latest counter; empty before the first
    bool started = false;           // a game has been started: `gameon` is no longer blank
    int endings = 0;
    int miscounted = 0;
};

} // namespace dropline::selfplay
