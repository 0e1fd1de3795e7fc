#pragma once

// Boards, danger maps and cells drawn as text in tests, and printed as pictures when a comparison
// fails, as is the whole state of play. Cells are written as the core holds them, (column, row)
// from zero, row 0 at the top.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include <QMetaType>
#include <QString>
#include <QTest>

#include "game/board.h"
#include "game/dangermap.h"
#include "game/gamestate.h"
#include "game/level.h"
#include "testing/boardtext.h"
#include "testing/statetext.h"

namespace dropline {

// Cells
inline constexpr std::optional<Cell> none = std::nullopt;

constexpr Cell at(int column, int row)
{
    return {column, row};
}

// Pictures: six rows of seven characters, top row first, written as adjacent literals, one row per
// source line, so that a fixture reads as the board it is:
//     board("......."
//           "......."
//           "......."
//           "......."
//           "......."
//           ".YYY...")
// clang-format keeps adjacent literals on the lines they were written on; six separate arguments
// it would fold onto one line. The rows join into one literal, so a picture with a cell too many or
// too few does not compile.
template <std::size_t size> QString pictureText(const char (&cells)[size])
{
    static_assert(size == rows * columns + 1, "a picture is six rows of seven characters");
    QString text;
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += QLatin1Char('\n');
        text += QLatin1String(cells + row * columns, columns);
    }
    return text;
}

// Fixtures that do not parse are faults of the test itself.
template <typename Parsed>
Parsed parsedFixture(const std::optional<Parsed> &parsed, const char *what, const QString &text)
{
    if (!parsed)
        qFatal("malformed %s in a test fixture:\n%s", what, qPrintable(text));
    return *parsed;
}

inline Board board(const QString &text)
{
    return parsedFixture(boardFromText(text.toStdString()), "board", text);
}

template <std::size_t size> Board board(const char (&cells)[size])
{
    return board(pictureText(cells));
}

// A board whose counters all stand on the bottom row, drawn as that row alone.
inline Board onBottomRow(const char (&row)[columns + 1])
{
    return parsedFixture(boardOnBottomRow(row), "bottom row", QLatin1String(row));
}

// A board's picture as its text, for tests that hand text on or compare with text.
template <std::size_t size> QString boardText(const char (&cells)[size])
{
    const QString text = pictureText(cells);
    board(text); // a picture that is no board fails here, not in the code under test
    return text;
}

inline DangerMap danger(const QString &text)
{
    return parsedFixture(dangerFromText(text.toStdString()), "danger map", text);
}

// A danger map drawn with '1' on its marked cells and '0' elsewhere.
template <std::size_t size> DangerMap danger(const char (&flags)[size])
{
    return danger(pictureText(flags));
}

// A danger map written as the list of its marked cells.
inline DangerMap marked(std::initializer_list<Cell> cells)
{
    DangerMap map;
    for (Cell cell : cells)
        map.mark(cell);
    return map;
}

inline constexpr DangerMap unmarked{};
// Every cell of the bottom row, the landing cells of an empty board.
inline const DangerMap bottomRowMarked = marked({at(0, 5), at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(5, 5), at(6, 5)});

// Printing for QCOMPARE
inline char *toString(const Cell &cell)
{
    return qstrdup(cellText(cell).c_str());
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

inline char *toString(Level level)
{
    return qstrdup(std::string(namesOf(level).scriptName).c_str());
}

inline char *toString(const GameState &state)
{
    return qstrdup(("\n" + stateText(state)).c_str());
}

} // namespace dropline

Q_DECLARE_METATYPE(dropline::Cell)
Q_DECLARE_METATYPE(std::optional<dropline::Cell>)
Q_DECLARE_METATYPE(dropline::Board)
Q_DECLARE_METATYPE(dropline::DangerMap)
Q_DECLARE_METATYPE(dropline::Level)
Q_DECLARE_METATYPE(dropline::Mode)
