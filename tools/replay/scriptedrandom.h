#pragma once

#include <QList>

#include "opponent/randomsource.h"

namespace dropline::replay {

// Yields the script's numbers in order. When they are spent there is no sound answer left, so
// next() throws RanOut and the replay stops.
class ScriptedRandom final : public RandomSource
{
public:
    struct RanOut {
    };

    explicit ScriptedRandom(QList<double> numbers) : numbers(std::move(numbers)) {}
    double next() override;
    int used() const { return static_cast<int>(position); }

private:
    QList<double> numbers;
    qsizetype position = 0;
};

} // namespace dropline::replay
