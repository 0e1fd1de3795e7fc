#pragma once

// Shared by the computer opponent's tests: printing of cells, boards and danger maps for failed
// comparisons, boards read from text, and scripted stand-ins for the random source and the
// settings.

#include <QMetaType>
#include <QString>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/boardtext.h"
#include "game/dangermap.h"
#include "game/settings.h"
#include "opponent/randomsource.h"

namespace dropline {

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

// Hands out the scripted draws in order and counts them. Running out means the computer drew more
// often than the test expects, which is a failure, not a reason to hang.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(std::vector<double> draws = {}) : draws(std::move(draws)) {}
    double next() override
    {
        if (used == draws.size())
            qFatal("the computer drew more than the %zu scripted numbers", draws.size());
        return draws[used++];
    }
    std::size_t used = 0;

private:
    std::vector<double> draws;
};

// Gives the scripted levels one read at a time, then the last one for every further read.
class ScriptedSettings final : public Settings
{
public:
    explicit ScriptedSettings(std::vector<Level> levels) : levels(std::move(levels)) {}
    bool showwins() override { return true; }
    Level level() override
    {
        const Level chosen = levels[std::min(reads, levels.size() - 1)];
        ++reads;
        return chosen;
    }
    std::vector<Level> levels;
    std::size_t reads = 0;
};

} // namespace dropline

Q_DECLARE_METATYPE(dropline::Cell)
Q_DECLARE_METATYPE(std::optional<dropline::Cell>)
Q_DECLARE_METATYPE(dropline::Level)
