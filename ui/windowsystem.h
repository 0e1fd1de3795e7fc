#pragma once

// The toolkit picks Wayland or X by the session and aborts when the one it picked cannot be
// reached. This picks the one that answers instead, through QT_QPA_PLATFORM, before the toolkit
// starts; a window system the user names there is theirs to choose. False when neither answers.
bool chooseWindowSystem();

// Where no session bus runs, the D-Bus library that the accessibility bridge uses would start one
// through the X display, and that bus would outlive the program. This keeps it from starting any,
// before the toolkit starts; a bus the session names, or the one at the runtime folder's socket, is
// used as before.
void startNoSessionBus();
