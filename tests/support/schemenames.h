#pragma once

// The colour schemes found by the names the Options list shows them by, for tables of cases that
// name them; the program itself picks a scheme by its place in the list.

#include <QString>

#include "ui/colourschemes.h"

// The scheme named by the entry's text; none for any other text.
inline const ColourScheme *schemeNamed(const QString &name)
{
    for (const ColourScheme &scheme : colourSchemes)
        if (name == QLatin1String(scheme.name))
            return &scheme;
    return nullptr;
}
