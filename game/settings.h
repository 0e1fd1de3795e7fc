#pragma once

namespace dropline {

enum class Level { easy, medium, difficult };

// The computer's level as the player chooses it, read at the moment the computer needs it. The
// window holds it among the run's settings; tests may script what each read gives.
class Settings
{
public:
    virtual Level level() = 0;
    // A level chosen in play; the computer's next turn reads it.
    virtual void choose(Level level) = 0;

protected:
    ~Settings() = default;
};

// Settings held in a value, for everything that plays without the Options dialog: the level is
// whatever was chosen last.
class ChosenSettings final : public Settings
{
public:
    explicit ChosenSettings(Level level = Level::medium) : chosen(level) {}
    Level level() override { return chosen; }
    void choose(Level level) override { chosen = level; }

private:
    Level chosen;
};

} // namespace dropline
