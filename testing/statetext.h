#pragma once

// The state of play written out for people, part by part, under the one set of names that the
// tests' failure messages, the self-play checker's reports and the comparisons of two states give
// the parts. The replay tool's lines are its own format (tools/replay/stateline.h).

#include <array>
#include <string>

#include "game/gamestate.h"

namespace dropline {

// One part of the state: its name, whether two states differ in it, and its value as text.
struct StatePart {
    const char *name;
    bool (*differs)(const GameState &, const GameState &);
    std::string (*text)(const GameState &);
};

// Every part, in the order the state is written. The result's text counts even while it is hidden.
extern const std::array<StatePart, 10> stateParts;

// "red 1, yellow 0, computer 0, player 0, draws 0".
std::string talliesText(const Tallies &tallies);

// The board and the danger map side by side, six rows of each, then every other part on a line
// of its own: "tallies red 1, yellow 0, computer 0, player 0, draws 0".
std::string stateText(const GameState &state);

// The names of the parts in which the two states differ ("board, tallies"); empty when they do not.
std::string differences(const GameState &a, const GameState &b);

} // namespace dropline
