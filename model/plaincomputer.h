#pragma once

// The computer's turn written the long way, with loops and window indices instead of the tactics'
// tables, to hold the real turn against.

#include <optional>

#include "game/gamestate.h"
#include "game/level.h"
#include "opponent/randomsource.h"

namespace dropline::model {

// One turn of the computer on a state of play, at a level. Each tactic reports as the game's own
// do: in moved, movecol and moverow, and a counter placed with the line check run after it.
class PlainComputer
{
public:
    // The random source is drawn from only by randommove; it may be none when that cannot run.
    PlainComputer(GameState &state, Level level, RandomSource *random = nullptr)
        : state(state), level(level), random(random)
    {
    }

    // Easy: randommove alone; otherwise the chain of tactics, stopping at the first that plays.
    void computerTurn();

    // The steps of the turn, each with the target it is given.
    bool findthree(int target);
    void markdanger();
    bool findpair(int target);
    bool findsplit(int target);
    bool findgap(int target);
    void centermove();
    std::optional<Cell> randommove(); // the cell it placed a counter on

private:
    int b(int c, int r) const { return state.board.at(c, r); }
    bool d(int c, int r) const { return state.danger.marked(c, r); }
    // Empty, supported when asked, and unmarked.
    bool canPlay(int c, int r, bool supportTest) const;
    void placecomp();
    void checkfourRed();
    bool play(int c, int r);
    bool playThree(int target, int c, int r);

    GameState &state;
    Level level;
    RandomSource *random;
};

} // namespace dropline::model
