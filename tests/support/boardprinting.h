#pragma once

// Lets a failed comparison of boards, danger maps or cells print them as pictures.

#include <cstring>

#include <QTest>

#include "game/board.h"
#include "game/boardtext.h"
#include "game/dangermap.h"

namespace dropline {

inline char *toString(const Board &board) { return qstrdup(("\n" + toText(board)).c_str()); }
inline char *toString(const DangerMap &danger) { return qstrdup(("\n" + toText(danger)).c_str()); }
inline char *toString(Cell cell)
{
    return qstrdup(("(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")").c_str());
}

// A board drawn as text in a test; the test fails at once on a malformed drawing.
inline Board drawn(const char *text)
{
    const std::optional<Board> board = boardFromText(text);
    if (!board)
        qFatal("malformed board in test: %s", text);
    return *board;
}

} // namespace dropline

Q_DECLARE_METATYPE(dropline::Cell)
