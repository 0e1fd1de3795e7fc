#pragma once

#include <optional>
#include <string>

#include "environment.h"

// The window systems that answer where the toolkit looks for them, by the toolkit's names and in
// the order the program tries them: "xcb" for an X server at DISPLAY, then "wayland" for a
// compositor at WAYLAND_SOCKET or WAYLAND_DISPLAY, separated by ';' as QT_QPA_PLATFORM lists them.
// Empty when none answers. A handed-over connection that only the toolkit can try counts as
// answering.
std::string answeringWindowSystems(const Environment &environment);

// The window system the toolkit is to start.
struct WindowSystemChoice {
    std::string platforms; // as QT_QPA_PLATFORM lists them: the user's, or those that answered
    bool namedByUser;      // the user's QT_QPA_PLATFORM, taken as it is
};

// Chooses the window system and hands it to the toolkit, through QT_QPA_PLATFORM, before it
// starts. X comes first wherever it answers, a Wayland session's Xwayland included: only there can
// the program place its dialogs, draw no control box on them and beep. A window system the user
// names there is theirs to choose. None when nothing answers: the program then ends with
// noDisplayFound().
std::optional<WindowSystemChoice> chooseWindowSystem(const Environment &environment);

// Says, in the program's own sentence, that there is no display to open the window on, and gives
// the exit status for it. Its one sentence for every way start-up finds no display.
int noDisplayFound();
