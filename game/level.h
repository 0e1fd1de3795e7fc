#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "translatable.h"

namespace dropline {

enum class Level { easy, medium, difficult };

// Levels

// A level's names: the one a replay script gives it, and the one the Options dialog's button
// shows, in English; the window shows it in the player's language, under the context "Level".
struct LevelNames {
    Level level;
    std::string_view scriptName;
    const char *shownName;
};

// Every level, in the order of the enumeration; a level is added here and nowhere else.
inline constexpr std::array levelTable{
    //: The easiest level of the computer, which plays at random, the caption of a level button in a
    //: narrow frame.
    LevelNames{Level::easy, "easy", DROPLINE_TRANSLATABLE("Level", "Easy (Random)")},
    //: A level of the computer, the caption of a level button in a narrow frame.
    LevelNames{Level::medium, "medium", DROPLINE_TRANSLATABLE("Level", "Medium")},
    //: A level of the computer, the caption of a level button in a narrow frame.
    LevelNames{Level::difficult, "difficult", DROPLINE_TRANSLATABLE("Level", "Difficult")},
};

inline constexpr int levelCount = static_cast<int>(levelTable.size());

// A row stands at its level's place, so that a level finds its names by its value.
static_assert([] {
    for (std::size_t index = 0; index < levelTable.size(); ++index)
        if (static_cast<std::size_t>(levelTable[index].level) != index)
            return false;
    return true;
}());

constexpr const LevelNames &namesOf(Level level)
{
    return levelTable[static_cast<std::size_t>(level)];
}

// The level a script names, if any.
constexpr std::optional<Level> levelNamed(std::string_view scriptName)
{
    for (const LevelNames &names : levelTable)
        if (names.scriptName == scriptName)
            return names.level;
    return std::nullopt;
}

// The level source

// Where the computer reads its level, at the moment it needs it: a turn that ends in the fallback
// move reads it twice, at the start of the chain and again before the fallback.
class LevelSource
{
public:
    virtual Level level() const = 0;

protected:
    ~LevelSource() = default;
};

// The level the player chose last: one of the run's settings in the program, and the level of
// everything that plays without the window.
class ChosenLevel final : public LevelSource
{
public:
    // Not explicit: a level given where a chosen level is held is the one chosen.
    ChosenLevel(Level level = Level::medium) : chosen(level) {}
    Level level() const override { return chosen; }
    void choose(Level level) { chosen = level; }

private:
    Level chosen;
};

} // namespace dropline
