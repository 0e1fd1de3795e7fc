#pragma once

class QLabel;
class QWidget;

// What assistive tools are told about the windows' own controls: the board's cells are buttons
// that drop a counter, and the turn indicator is a picture with a name. Installed once, before any
// control is asked about.
void installAccessibility();

// The plain widget `holder` lists its children to assistive tools without the image controls that
// are only decoration (the frame bars) or picture stores. Marked before it takes a parent, as
// tools may ask about it from then on.
void leaveOutDecorations(QWidget *holder);

// The About box as a screen reader reads it: the request whole, with the word that is a picture
// read as a word where the picture rests, the word picture by that word and the icon by its name.
// Called again whenever the request's text is written.
void describeAboutBox(QLabel *request, QLabel *word, QLabel *icon);
