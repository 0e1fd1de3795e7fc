#pragma once

class QWidget;

// What assistive tools are told about the windows' own controls: the board's cells are buttons
// that drop a counter, and the turn indicator is a picture with a name. Installed once, before any
// control is asked about.
void installAccessibility();

// The plain widget `holder` lists its children to assistive tools without the image controls that
// are only decoration (the frame bars) or picture stores. Marked before it takes a parent, as
// tools may ask about it from then on.
void leaveOutDecorations(QWidget *holder);

// Has the toolkit tell the desktop's accessibility bus of the windows from the start, so that a
// screen reader switched on at any time, however late, reads the game at once. Called before the
// application object exists.
void stayReadableForALateScreenReader();
