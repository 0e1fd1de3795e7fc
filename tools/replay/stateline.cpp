/*
 * Turns a game state into one JSON object that can be compared with another run's. stateLine takes
 * the beep, the count of random numbers and the index from its caller, since the state does not
 * hold them, and leaves the grids and tallies to two helpers.
 */
#include "stateline.h"

#include <QJsonArray>
#include <QString>

#include "testing/boardtext.h"

namespace dropline::replay {

namespace {

// Serves both the board and the danger map, as rowText takes either grid.
template <typename Grid> QJsonArray rowsOf(const Grid &grid)
{
    QJsonArray lines;
    for (int row = 0; row < rows; ++row)
        lines.append(QString::fromStdString(rowText(grid, row)));
    return lines;
}

QJsonObject talliesOf(const Tallies &tallies)
{
    return {
        {QStringLiteral("comp"), tallies.comptally},     {QStringLiteral("draw"), tallies.drawtally},
        {QStringLiteral("player"), tallies.playertally}, {QStringLiteral("red"), tallies.redtally},
        {QStringLiteral("yellow"), tallies.yellowtally},
    };
}

} // namespace

QJsonObject stateLine(const GameState &state, bool beep, int randomUsed, int index)
{
    // A hidden result is written as null even when the state still holds an old text. The length
    // is passed along, so the text needs no terminator.
    const QJsonValue whowon =
        state.whowonShown
            ? QJsonValue(QString::fromUtf8(state.whowon.data(), static_cast<qsizetype>(state.whowon.size())))
            : QJsonValue(QJsonValue::Null);
    return {
        {QStringLiteral("beep"), beep},
        {QStringLiteral("board"), rowsOf(state.board)},
        {QStringLiteral("danger"), rowsOf(state.danger)},
        {QStringLiteral("gameon"), QString(QChar::fromLatin1(state.gameon))},
        {QStringLiteral("moved"), QString(QChar::fromLatin1(state.moved))},
        {QStringLiteral("movecol"), state.movecol},
        {QStringLiteral("moverow"), state.moverow},
        {QStringLiteral("mode"), static_cast<int>(state.mode)},
        {QStringLiteral("turn"), state.turn == Colour::red ? QStringLiteral("red") : QStringLiteral("yellow")},
        {QStringLiteral("indicator_visible"), state.currentShown},
        {QStringLiteral("whowon"), whowon},
        {QStringLiteral("tallies"), talliesOf(state.tallies)},
        {QStringLiteral("random_used"), randomUsed},
        {QStringLiteral("i"), index},
    };
}

} // namespace dropline::replay
