#pragma once

// Says, in the program's own sentence, that there is no display to open the window on, and gives
// the exit status for it.
int noDisplayFound();

// From before the window system is chosen until a window of the program is first shown: when
// the toolkit can open none of the window systems named, or loses the one it opened before then,
// the program ends with its own sentence and status 1 rather than the toolkit's abort. Unless the
// user named the window system, the toolkit's notes wait until the window is shown, and those on
// the ones it tried and could not open are dropped. Made before the window system is chosen, so that
// it knows whether the user named one; applicationBuilt() once the application object stands.
class WindowSystemStart
{
public:
    WindowSystemStart();
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;
    ~WindowSystemStart();

    void applicationBuilt();
};
