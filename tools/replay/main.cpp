// dropline-replay: plays scripted games through the game core and the computer opponent and
// writes the state after every step, so a game can be checked move by move without the window.
//
// Standard input holds one script per line, a JSON object:
//   {"level":"medium","random":[0.53,0.12],"ops":[{"op":"switch"},{"op":"col","c":3}]}
//   level   the computer's level at start, by its script name in the levels' table (game/level.h);
//           Medium when absent
//   random  the numbers the generator yields, in order, each in [0, 1); none when absent
//   ops     {"op":"col","c":N}    column input in column N, 0 to 6
//           {"op":"new"}          New Game
//           {"op":"switch"}       the player-mode button
//           {"op":"oneplayer"}    the menu item "1 Player": the mode switch unless that mode is in force
//           {"op":"twoplayer"}    the menu item "2 Player": likewise
//           {"op":"reset"}        Reset
//           {"op":"level","v":L}  the level changes to L
// Every script starts as the program does: two-player mode, a blank `gameon`, `moved` "y".
// Blank lines are skipped. Fields other than these are refused, so a misspelt one is not ignored.
//
// For script N the output is the line {"script":N} and then one line per operation with the state
// after it (see stateline.h), keys sorted and no spaces. N is the script's index, from 0, among the
// non-blank lines of the input, bad lines included, so that output can be matched with input.
//
// A bad line (not JSON, not an object, a missing, unknown or ill-typed field, an unknown op or
// level name, a column outside 0 to 6 or not an integer, a random number outside [0, 1)) is checked
// whole before any of it runs: it writes nothing on standard output and one message on standard
// error naming its line, counted from 1 over all lines, and the op or random number, counted from 0:
//   line 3: op 2: column 9 is outside 0 to 6
// Names taken from the script are quoted as JSON writes them, so each message stays on one line.
// Then the next script runs.
//
// Exit status: 0 when every line was good; 1 when some line was bad; 3 when a script needed a
// random number after its list ran out: the output so far is flushed, the state after the op that
// ran out is not written, a message goes to standard error and no further script runs.
// The tool takes no options.

#include <iostream>

#include "replay.h"

int main()
{
    return dropline::replay::replay(std::cin, std::cout, std::cerr);
}
