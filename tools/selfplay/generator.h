#pragma once

#include <cstdint>
#include <random>

#include "game/gamestate.h"
#include "game/operation.h"

namespace dropline::selfplay {

// The human player that self-play and the strength table simulate (the computer it plays against
// is opponent/'s). Picks the column it drops into: uniformly, or the greedy way (win when it can,
// block when it must, otherwise any column). Both may pick a full column.
class SimulatedHuman
{
public:
    enum class Style : std::uint8_t { uniform, greedy };

    SimulatedHuman(Style style, std::mt19937_64 &engine) : style(style), engine(engine) {}
    int column(const GameState &state);
    // Among the columns that are not full only; the board must not be full.
    int openColumn(const GameState &state);

private:
    Style style;
    std::mt19937_64 &engine;
};

// The random operations of a sitting: mostly column inputs, and at random moments New Game, the
// mode switch, the menu items "1 Player" and "2 Player", Reset and a change of level, with more of
// the commands once a game is over.
class OperationGenerator
{
public:
    explicit OperationGenerator(std::mt19937_64 &engine);

    Level startLevel();
    Operation next(const GameState &state);
    // A new game: the human's style is drawn again.
    void newGame();

private:
    std::mt19937_64 &engine;
    SimulatedHuman uniform, greedy;
    SimulatedHuman *human;
};

} // namespace dropline::selfplay
