#pragma once

#include <QByteArray>

class QCoreApplication;

// The player's language, as the locale names it to the toolkit (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG): the game's own texts, built into the program, and the toolkit's, from the system's Qt
// translations. Under English, the C locale or a language the game does not speak nothing is
// loaded and every text is the English one, left to right.
void installTranslations(QCoreApplication &application);

// A text of `context` in the player's language, for what is said before the application object
// stands, as UTF-8.
QByteArray translatedBeforeStart(const char *context, const char *text);
