#pragma once

#include <string>

// The window systems that answer where the toolkit looks for them, by the toolkit's names and in
// the order the program tries them: "xcb" for an X server at DISPLAY, then "wayland" for a
// compositor at WAYLAND_SOCKET or WAYLAND_DISPLAY, separated by ';' as QT_QPA_PLATFORM lists them.
// Empty when none answers. A name or a handed-over connection that only the toolkit can try counts
// as answering.
std::string answeringWindowSystems();

// Chooses the window system the toolkit starts, through QT_QPA_PLATFORM, before it starts. X comes
// first wherever it answers, a Wayland session's Xwayland included: only there can the program place
// its dialogs, draw no control box on them and beep. A window system the user names there is theirs to
// choose. False when none answers.
bool chooseWindowSystem();

// Says, in the program's own sentence, that there is no display to open the window on, and gives
// the exit status for it.
int noDisplayFound();

// From before the application object is built until a window of the program is first shown: when
// the toolkit can open none of the window systems named, or loses the one it opened before then,
// the program ends with its own sentence and status 1 rather than the toolkit's abort. Unless the
// user named the window system, the toolkit's notes wait until the window is shown, and those on
// the ones it tried and could not open are dropped.
// applicationBuilt() once the application object stands.
class WindowSystemStart
{
public:
    WindowSystemStart();
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;
    ~WindowSystemStart();

    void applicationBuilt();
};
