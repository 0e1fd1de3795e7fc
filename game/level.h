#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace dropline {

enum class Level { easy, medium, difficult };

// Levels

// A level's names: the one a replay script gives it, and the one the Options dialog's button
// shows, a plain literal so that it can be marked for translation where it is shown.
struct LevelNames {
    Level level;
    std::string_view scriptName;
    const char *shownName;
};

// Every level, in the order of the enumeration; a level is added here and nowhere else.
inline constexpr std::array levelTable{
    LevelNames{Level::easy, "easy", "Easy (Random)"},
    LevelNames{Level::medium, "medium", "Medium"},
    LevelNames{Level::difficult, "difficult", "Difficult"},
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
