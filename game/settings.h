#pragma once

namespace dropline {

enum class Level { easy, medium, difficult };

// What the player has chosen for the run. Reading a setting may create the window that holds it,
// so the reads are not const.
class Settings
{
public:
    virtual bool showwins() = 0;
    virtual Level level() = 0;
    // A level chosen in play; the computer's next turn reads it.
    virtual void choose(Level level) = 0;

protected:
    ~Settings() = default;
};

// Settings held in a value, for everything that plays without the Options dialog: the tallies are
// never on show and the level is whatever was chosen last.
class ChosenSettings final : public Settings
{
public:
    explicit ChosenSettings(Level level = Level::medium) : chosen(level) {}
    bool showwins() override { return false; }
    Level level() override { return chosen; }
    void choose(Level level) override { chosen = level; }

private:
    Level chosen;
};

} // namespace dropline
