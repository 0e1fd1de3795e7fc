#pragma once

#include <string>

#include "environment.h"

// Whether the window systems answer where the toolkit will look for them a moment later, asked of
// the libraries that the toolkit's own plugins connect through, so that every form of a display's
// name is read as they read it.

// An X server that takes the program at the display: the name read, the server reached (its local
// sockets, the abstract one first, or TCP at 6000 + its number on the host the name gives) and the
// program let in with the user's cookie, all by libxcb. A server that has not done so within five
// seconds, as a host that has gone may take, counts as none.
bool xServerAnswers(const std::string &display);

// A Wayland compositor that takes a connection where libwayland-client looks for one: the
// connection handed over in WAYLAND_SOCKET alone when there is one (which stays the toolkit's);
// otherwise WAYLAND_DISPLAY in the runtime folder, or its whole path.
bool waylandCompositorAnswers(const Environment &environment);
