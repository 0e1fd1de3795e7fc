#pragma once

// Finding a window's controls as the tests and the window probe find them: by their object names,
// and a cell by its column's name ('a' to 'g') and its row (0 at the top), which it holds as its
// "index" property.

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

template <typename Control = QWidget> Control *named(const QObject &window, const char *name)
{
    return window.findChild<Control *>(QLatin1String(name));
}

template <typename Cell = QWidget> Cell *cellOf(const QObject &window, char column, int row)
{
    for (Cell *cell : window.findChildren<Cell *>(QString(QLatin1Char(column))))
        if (cell->property("index").toInt() == row)
            return cell;
    return nullptr;
}
