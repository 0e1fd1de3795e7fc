#pragma once

#include "colourschemes.h"
#include "game/level.h"

// The run's settings, held by the main window: the colour scheme, whether the tallies are shown,
// and the computer's level, which the computer reads from here. The Options dialog shows them and
// reports what the player chooses; nothing keeps them past the run, which starts with these.
struct RunSettings {
    const ColourScheme *scheme = &startScheme;
    bool showwins = false;
    dropline::ChosenLevel level = dropline::Level::medium;
};
