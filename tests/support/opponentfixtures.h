#pragma once

// Shared by the computer opponent's tests: scripted stand-ins for the random source and the
// level, beside the boards drawn as text.

#include <QMetaType>
#include <QString>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "boardprinting.h"
#include "game/level.h"
#include "testing/scriptedrandom.h"

namespace dropline {

// Gives the scripted levels one read at a time, then the last one for every further read.
class ScriptedLevels final : public LevelSource
{
public:
    explicit ScriptedLevels(std::vector<Level> levels) : levels(std::move(levels)) {}
    Level level() const override
    {
        const Level chosen = levels[std::min(reads, levels.size() - 1)];
        ++reads;
        return chosen;
    }
    std::vector<Level> levels;
    mutable std::size_t reads = 0; // a read is counted, not a change
};

} // namespace dropline
