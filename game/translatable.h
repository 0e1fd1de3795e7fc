#pragma once

// Marks a text the windows show in the player's language, under the context they translate it
// in, and leaves it as it is: the core stays free of the toolkit, and the translation tools find
// the text by this name (lupdate's -tr-function-alias QT_TRANSLATE_NOOP+=DROPLINE_TRANSLATABLE).
#define DROPLINE_TRANSLATABLE(context, text) text
