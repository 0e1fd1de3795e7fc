#pragma once

#include "colourschemes.h"
#include "game/settings.h"

// The run's settings, held by the main window: the colour scheme, whether the tallies are shown,
// and the computer's level. The Options dialog shows them and reports what the player chooses;
// nothing keeps them past the run, which starts with these.
struct RunSettings {
    const ColourScheme *scheme = &startScheme;
    bool showwins = false;
    dropline::Level level = dropline::Level::medium;
};
