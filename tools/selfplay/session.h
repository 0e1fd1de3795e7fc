#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/gamestate.h"
#include "game/level.h"
#include "opponent/randomsource.h"
#include "opponent/tacticnames.h"
#include "opponent/turnobserver.h"

namespace dropline::selfplay {

// What a run met on its way, so that a run that passes also shows what it tried.
struct Coverage {
    long games = 0;
    long sittings = 0;
    long operations = 0;
    long refusedFull = 0;                     // column inputs refused on a full column while the game went on
    long refusedAfter = 0;                    // column inputs refused after the game's end
    std::array<long, levelCount> turns{};     // computer turns, by level
    std::array<long, tacticCount> chosenBy{}; // computer moves, by Tactic
    long marksIgnored = 0;                    // random moves that found every landing cell marked
    long mapsCleared = 0;                     // turns whose danger map was cleared whole
    std::array<long, 5> results{};            // games ended: red, yellow, computer, player, draw
    std::array<long, 2> draws{};              // draws in one-player and two-player mode
    // The menu items "1 Player" and "2 Player", each chosen with its mode in force and not.
    std::array<std::array<long, 2>, 2> modeItems{}; // [oneplayer, twoplayer][in force, switching]
};

// The first operation that broke an invariant.
struct Failure {
    std::string script;            // the sitting so far, as one line of the replay tool's input
    std::string message;           // one line naming the invariant
    GameState state;               // the state after the failing operation
    std::vector<GameState> states; // after every operation of the sitting, when asked for
};

struct RunOptions {
    std::uint64_t seed = 1;
    long games = 20000;
    // Test only: the checker leaves the result of its nth game end uncounted (0: none).
    int miscount = 0;
    // Test only: keep the state after every operation of the sitting for the failure.
    bool keepStates = false;
    // Test only: the computer draws from this source instead of its seeded generator.
    RandomSource *source = nullptr;
};

// Plays the games in sittings of one to eight games, each from the program's start so that its
// script replays alone, and checks every operation. Stops at the first failure.
std::optional<Failure> run(const RunOptions &options, Coverage &coverage);

// A seed for one game or sitting of the run: the run's seed and the number mixed.
std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t number);

} // namespace dropline::selfplay
