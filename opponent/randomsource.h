#pragma once

#include <cstdint>
#include <random>

namespace dropline {

// Yields numbers uniform in [0, 1). Handed to whatever makes the computer draw, so that every
// draw comes from the one source its owner chose.
class RandomSource
{
public:
    virtual double next() = 0;

protected:
    ~RandomSource() = default;
};

// The program's own source, seeded from the clock's seconds since midnight at start-up and at
// each opening of the About box.
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(std::uint32_t seed = 0) : engine(seed) {}
    void seed(std::uint32_t value) { engine.seed(value); }
    double next() override;

private:
    std::mt19937_64 engine;
};

} // namespace dropline
