#pragma once

// Finding the main window's controls by name, as a player's clicks and keys reach them.

#include <QAction>
#include <QTest>

#include "ui/cellimage.h"
#include "ui/mainwindow.h"

// The cell of the named column ('a' to 'g') at the row (0 at the top).
inline ImageControl *cell(const Form1 &window, char column, int row)
{
    for (ImageControl *image : window.findChildren<ImageControl *>(QString(QLatin1Char(column))))
        if (image->property("index").toInt() == row)
            return image;
    return nullptr;
}

inline ImageControl *image(const Form1 &window, const char *name)
{
    return window.findChild<ImageControl *>(QLatin1String(name));
}

inline QAction *action(const Form1 &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// Whether the control shows the very picture held by the store.
inline bool shows(const Form1 &window, const ImageControl *control, const char *store)
{
    return control->picture().cacheKey() == image(window, store)->picture().cacheKey();
}

inline void clickColumn(Form1 &window, char column, int row = 0)
{
    QTest::mouseClick(cell(window, column, row), Qt::LeftButton);
}
