#pragma once

#include <stdexcept>
#include <vector>

#include "opponent/randomsource.h"

namespace dropline::selfplay {

// Passes on the numbers of another source and keeps every one of them, so that a game's script can
// hand the replay tool exactly what the computer drew. It also bounds a computer turn: a turn that
// draws more than the bound is taken to be drawing for ever, and the next draw throws.
class RecordingRandom final : public RandomSource
{
public:
    // Every draw of a random move qualifies with a chance of at least one in ten, so a sound turn
    // needs this many draws with a chance below 10^-45.
    static constexpr int turnBound = 1000;

    struct TurnTooLong : std::runtime_error {
        TurnTooLong() : std::runtime_error("the computer's turn drew more numbers than any turn may") {}
    };

    explicit RecordingRandom(RandomSource &source) : source(source) {}
    double next() override;

    void startTurn() { turnDraws = 0; }

    // Every number since the last forget().
    const std::vector<double> &drawn() const { return numbers; }
    void forget() { numbers.clear(); }

private:
    RandomSource &source;
    std::vector<double> numbers;
    int turnDraws = 0;
};

} // namespace dropline::selfplay
