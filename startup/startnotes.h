#pragma once

#include "windowsystem.h"

// From the window system's choice until a window of the program is first shown: when the toolkit
// can open none of the window systems chosen, or loses the one it opened before then, the program
// ends with its own sentence and status 1 rather than the toolkit's abort. Unless the user named
// the window system, the toolkit's notes wait until the window is shown, and those on the ones it
// tried and could not open are dropped. applicationBuilt() once the application object stands.
class StartNotes
{
public:
    explicit StartNotes(const WindowSystemChoice &choice);
    StartNotes(const StartNotes &) = delete;
    StartNotes &operator=(const StartNotes &) = delete;
    ~StartNotes();

    void applicationBuilt();
    // The notes still held go out now, the window never shown; the toolkit's own handler takes
    // the later ones.
    void end();
};
