#pragma once

namespace dropline {

enum class Level { easy, medium, difficult };

// Where the computer reads its level, at the moment it needs it; a turn that ends in the fallback
// move reads it twice. Tests may script what each read gives.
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
