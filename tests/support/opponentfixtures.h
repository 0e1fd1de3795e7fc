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
#include "model/scriptedrandom.h"

namespace dropline {

// The scripted draws, handed out in order and counted; drawing more than the test gives throws.
using model::ScriptedRandom;

// Gives the scripted levels one read at a time, then the last one for every further read.
class ScriptedSettings final : public Settings
{
public:
    explicit ScriptedSettings(std::vector<Level> levels) : levels(std::move(levels)) {}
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
