#pragma once

#include <cstdint>
#include <string_view>

#include "board.h"
#include "dangermap.h"

namespace dropline {

enum class Mode : std::uint8_t { oneplayer = 1, twoplayer = 2 };
enum class Colour : std::uint8_t { yellow, red };

struct Tallies {
    std::int32_t redtally = 0;
    std::int32_t yellowtally = 0;
    std::int32_t comptally = 0;
    std::int32_t playertally = 0;
    std::int32_t drawtally = 0;
    friend constexpr bool operator==(const Tallies &, const Tallies &) = default;
};

// The whole state of play, as the program starts. The windows only show it.
struct GameState {
    Board board;
    DangerMap danger;
    char gameon = ' '; // "n": the game is over; "y" after every new game; blank at start-up
    char moved = 'y';  // whether the computer's latest tactic placed a counter
    int movecol = 0;   // the cell a tactic last chose, kept across turns and games
    int moverow = 0;
    Tallies tallies;
    Mode mode = Mode::twoplayer;
    Colour turn = Colour::yellow; // the counter the turn indicator shows
    bool currentShown = true;     // the turn indicator gives way to the result at a game's end
    std::string_view whowon = "Yellow Wins!";
    bool whowonShown = false;

    friend constexpr bool operator==(const GameState &, const GameState &) = default;
};

constexpr bool oneplayer(const GameState &state)
{
    return state.mode == Mode::oneplayer;
}

} // namespace dropline
