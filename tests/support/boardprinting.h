#pragma once

// Boards, danger maps and cells drawn as text in tests, and printed as pictures when a comparison
// fails.

#include <optional>
#include <string>

#include <QMetaType>
#include <QString>
#include <QTest>

#include "game/board.h"
#include "game/boardtext.h"
#include "game/dangermap.h"

namespace dropline {

// A cell by its column's name and its row: "d4".
inline std::string cellText(Cell cell)
{
    return std::string(1, static_cast<char>('a' + cell.column)) + std::to_string(cell.row);
}

inline char *toString(const Cell &cell)
{
    return QTest::toString(QString::fromStdString(cellText(cell) + " (" + std::to_string(cell.column) + ", " +
                                                  std::to_string(cell.row) + ")"));
}

inline char *toString(const std::optional<Cell> &cell)
{
    return cell ? toString(*cell) : qstrdup("no cell");
}
inline char *toString(const Board &board)
{
    return qstrdup(("\n" + toText(board)).c_str());
}
inline char *toString(const DangerMap &danger)
{
    return qstrdup(("\n" + toText(danger)).c_str());
}

// Fixtures that do not parse are faults of the test itself.
inline Board board(const QString &text)
{
    const auto parsed = boardFromText(text.toStdString());
    if (!parsed)
        qFatal("malformed board in a test fixture:\n%s", qPrintable(text));
    return *parsed;
}

inline Board drawn(const char *text)
{
    return board(QString::fromLatin1(text));
}

// An empty text is an unmarked map.
inline DangerMap danger(const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto parsed = dangerFromText(text.toStdString());
    if (!parsed)
        qFatal("malformed danger map in a test fixture:\n%s", qPrintable(text));
    return *parsed;
}

} // namespace dropline

Q_DECLARE_METATYPE(dropline::Cell)
Q_DECLARE_METATYPE(std::optional<dropline::Cell>)
