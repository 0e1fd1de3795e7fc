#pragma once

#include <QKeyEvent>

// Whether a key event is a repeat that auto-repeat sends while a key is held down. While a key is
// held the window system sends a release and a press of it at the same moment, again and again. The
// toolkit marks such a pair as repeats only when the press has already arrived as it reads the
// release; a pair that arrives in two reads comes as a real release and press. The same key pressed
// at the very moment of its release is the pair all the same. Only the window system's events carry
// a key's scan code and the moment.
bool repeatsHeldKey(const QKeyEvent *event);

// Starts following the releases of keys, in every window; once the application exists.
void followHeldKeys();
