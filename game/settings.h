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

protected:
    ~Settings() = default;
};

} // namespace dropline
