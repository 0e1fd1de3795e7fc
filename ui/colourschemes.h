#pragma once

#include <array>

#include <QColor>

// The background colour schemes, in the order the Options list offers them. Each back colour
// brings a text colour that contrasts with it.
struct ColourScheme {
    const char *name;
    QRgb back;
    QRgb text;
};

inline constexpr std::array<ColourScheme, 7> colourSchemes{{
    {"Green", 0x00C0C0, 0x000000},
    {"Blue", 0x8080FF, 0xFFFFFF},
    {"Red", 0xFF8080, 0xFFFFFF},
    {"Yellow", 0xFFFFC0, 0x000000},
    {"Grey", 0xC0C0C0, 0x000000},
    {"Black", 0x000000, 0xFFFFFF},
    {"White", 0xFFFFFF, 0x000000},
}};

// The window starts in the first scheme, "Green".
inline constexpr const ColourScheme &startScheme = colourSchemes[0];

// The scheme's place in the table, which is its entry's place in the Options list.
inline int schemeIndex(const ColourScheme &scheme)
{
    return static_cast<int>(&scheme - colourSchemes.data());
}
