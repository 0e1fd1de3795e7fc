#pragma once

#include <array>

#include <QColor>
#include <QtGlobal>

// The background colour schemes, in the order the Options list offers them. Each back colour
// brings a text colour that contrasts with it.
struct ColourScheme {
    const char *name;
    QRgb back;
    QRgb text;
};

// The names are shown and spoken in the player's language, under the context "ColourScheme".
//: A colour of the Options dialog's list, shown in a small field and spoken when chosen.
inline constexpr std::array<ColourScheme, 7> colourSchemes{{
    {QT_TRANSLATE_NOOP("ColourScheme", "Green"), 0x00C0C0, 0x000000},
    {QT_TRANSLATE_NOOP("ColourScheme", "Blue"), 0x8080FF, 0xFFFFFF},
    {QT_TRANSLATE_NOOP("ColourScheme", "Red"), 0xFF8080, 0xFFFFFF},
    {QT_TRANSLATE_NOOP("ColourScheme", "Yellow"), 0xFFFFC0, 0x000000},
    {QT_TRANSLATE_NOOP("ColourScheme", "Grey"), 0xC0C0C0, 0x000000},
    {QT_TRANSLATE_NOOP("ColourScheme", "Black"), 0x000000, 0xFFFFFF},
    {QT_TRANSLATE_NOOP("ColourScheme", "White"), 0xFFFFFF, 0x000000},
}};

// The window starts in the first scheme, "Green".
inline constexpr const ColourScheme &startScheme = colourSchemes[0];

// The scheme's place in the table, which is its entry's place in the Options list.
inline int schemeIndex(const ColourScheme &scheme)
{
    return static_cast<int>(&scheme - colourSchemes.data());
}
