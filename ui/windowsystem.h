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
