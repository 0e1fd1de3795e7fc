#pragma once

#include "environment.h"

// Where no session bus runs, the D-Bus library that the accessibility bridge uses would start one
// through the X display, and that bus would outlive the program. This keeps it from starting any,
// before the toolkit starts; a bus the session names, or the one at the runtime folder's socket, is
// used as before.
void startNoSessionBus(const Environment &environment);
