// dropline-selfplay: plays random games through the game core and the computer opponent and checks
// the rules of play after every operation; or, with --strength, measures how each level fares.
//
//   dropline-selfplay [--games N] [--seed S]
//   dropline-selfplay --strength [--games N] [--seed S]
//
//   --games N   games to play: 20000 by default; with --strength, games for each level and
//               opponent, 10000 by default
//   --seed S    the run's seed, a whole number (1 by default); every sitting, game and draw of the
//               computer's generator is seeded from it, so a run can be repeated exactly
//   --strength  print the table of each level against a uniform and a greedy player instead
//
// Games are played in sittings of one to eight, each from the program's start: column inputs
// (full columns and input after the end included), New Game, the mode switch, the menu items
// "1 Player" and "2 Player" (with their mode in force, where they must change nothing, and from
// the other mode), Reset and changes of level at random moments, at all three levels and in both
// modes. After every operation the state
// is checked against the rules (tools/selfplay/invariants.h). At the first failure the sitting's
// script goes to standard output as one line of dropline-replay's input, which replays it to the
// failing state, and one line naming the broken invariant goes to standard error.
//
// Exit status: 0 when every check held and the run met every situation it is there to try
// (refused inputs, every result in both modes, every tactic and fallback, a cleared danger map,
// each mode item both with its mode in force and from the other: checked on runs of 10000 games or
// more); 1 at a failure; 2 for a bad command line; 4 when a
// passing run missed a situation.
//
// The work is done by commandLine() (commandline.h), which the tests run in-process.

#include <iostream>
#include <string_view>
#include <vector>

#include "commandline.h"

int main(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return dropline::selfplay::commandLine(arguments, std::cout, std::cerr);
}
