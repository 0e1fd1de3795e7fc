#pragma once

#include <cstdint>
#include <random>

#include "game/gamestate.h"
#include "game/operation.h"

namespace dropline::selfplay {

// Picks the column the player drops into: uniformly, or the greedy way (win when it can, block
// when it must, otherwise any column). Both may pick a full column.
class Player
{
public:
    enum class Style : std::uint8_t { uniform, greedy };

    Player(Style style, std::mt19937_64 &engine) : style(style), engine(engine) {}
    int column(const GameState &state);
    // Among the columns that are not full only; the board must not be full.
    int openColumn(const GameState &state);

private:
    Style style;
    std::mt19937_64 &engine;
};

// The random operations of a sitting: mostly column inputs, and at random moments New Game, the
// mode switch, Reset and a change of level, with more of the commands once a game is over.
class OperationGenerator
{
public:
    explicit OperationGenerator(std::mt19937_64 &engine);

    Level startLevel();
    Operation next(const GameState &state);
    // A new game: the player's style is drawn again.
    void newGame();

private:
    std::mt19937_64 &engine;
    Player uniform, greedy;
    Player *player;
};

} // namespace dropline::selfplay
