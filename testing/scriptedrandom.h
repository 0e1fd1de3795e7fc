#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "opponent/randomsource.h"

namespace dropline {

// Hands out scripted numbers in order and counts them. When they are spent there is no sound
// answer left, so next() throws RanOut: drawing more than the script gives is a failure, never a
// reason to hang.
class ScriptedRandom final : public RandomSource
{
public:
    struct RanOut {
    };

    explicit ScriptedRandom(std::vector<double> numbers = {}) : numbers(std::move(numbers)) {}
    double next() override
    {
        if (used == numbers.size())
            throw RanOut{};
        return numbers[used++];
    }

    std::size_t used = 0; // numbers handed out so far

private:
    std::vector<double> numbers;
};

} // namespace dropline
