#pragma once

// Shared by the computer opponent's tests: scripted stand-ins for the random source and the
// settings, beside the boards drawn as text.

#include <QMetaType>
#include <QString>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "boardprinting.h"
#include "game/settings.h"
#include "opponent/randomsource.h"

namespace dropline {

// Hands out the scripted draws in order and counts them. Running out means the computer drew more
// often than the test expects, which is a failure, not a reason to hang.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(std::vector<double> draws = {}) : draws(std::move(draws)) {}
    double next() override
    {
        if (used == draws.size())
            qFatal("the computer drew more than the %zu scripted numbers", draws.size());
        return draws[used++];
    }
    std::size_t used = 0;

private:
    std::vector<double> draws;
};

// Gives the scripted levels one read at a time, then the last one for every further read.
class ScriptedSettings final : public Settings
{
public:
    explicit ScriptedSettings(std::vector<Level> levels) : levels(std::move(levels)) {}
    bool showwins() override { return true; }
    Level level() override
    {
        const Level chosen = levels[std::min(reads, levels.size() - 1)];
        ++reads;
        return chosen;
    }
    void choose(Level level) override { levels.assign(1, level); }
    std::vector<Level> levels;
    std::size_t reads = 0;
};

} // namespace dropline

Q_DECLARE_METATYPE(dropline::Level)
