/*
 * Words what an operation did by comparing the game's state before and after it, and speaks such
 * messages. operationMessage() sends a column input to moveMessage() and other kinds to
 * commandMessage(), and both add whatNext() where a turn or result is due. The text reaches a
 * screen reader through announce(), which names a hidden notice and reports it as shown.
 */
#include "announcer.h"

#include <QAccessible>
#include <QStringList>

#include "game/match.h"
#include "spokencells.h"

namespace {

using dropline::GameState;

QString resultText(const GameState &state)
{
    return QString::fromLatin1(state.whowon.data(), static_cast<qsizetype>(state.whowon.size()));
}

// "Yellow in column 4, row 1." for the counter on the cell.
QString landed(const GameState &after, dropline::Cell cell)
{
    return QStringLiteral("%1 in column %2, row %3.")
        .arg(after.board.at(cell) == dropline::yellow ? QLatin1String("Yellow") : QLatin1String("Red"))
        .arg(spokenColumn(cell.column))
        .arg(spokenRow(cell.row));
}

// Who moves next, or the result once the game is over.
QString whatNext(const GameState &state)
{
    // Tested first, because a finished game has a result to tell and nobody left to move.
    if (state.gameon == 'n')
        return resultText(state);
    if (dropline::oneplayer(state))
        return QStringLiteral("Your turn.");
    return state.turn == dropline::Colour::red ? QStringLiteral("Red's turn.") : QStringLiteral("Yellow's turn.");
}

QString moveMessage(const GameState &before, const GameState &after, int column, const dropline::Placed &placed)
{
    // The state before the input gives the reason: a game already over comes first, and any other
    // refusal is told as a full column.
    if (placed.input == dropline::Input::refused) {
        if (before.gameon == 'n')
            return QStringLiteral("The game is over. Press Alt+N for a new game.");
        return QStringLiteral("Column %1 is full.").arg(spokenColumn(column));
    }
    // The mover's counter comes first, then the computer's reply, if any.
    QStringList sentences;
    if (placed.player)
        sentences << landed(after, *placed.player);
    if (placed.computer)
        sentences << landed(after, placed.computer->cell);
    sentences << whatNext(after);
    return sentences.join(QLatin1Char(' '));
}

QString commandMessage(const GameState &before, const GameState &after, dropline::Operation::Kind kind)
{
    using Kind = dropline::Operation::Kind;
    // The mode is compared before the kind is looked at, so choosing the mode in force falls
    // through to the empty message at the end.
    if (after.mode != before.mode)
        return (dropline::oneplayer(after) ? QStringLiteral("1 Player. ") : QStringLiteral("2 Player. ")) +
               whatNext(after);
    if (kind == Kind::newgame)
        return QStringLiteral("New game. ") + whatNext(after);
    if (kind == Kind::reset)
        return QStringLiteral("Total wins reset.");
    return {};
}

} // namespace

QString operationMessage(const GameState &before, const GameState &after, const dropline::Operation &operation,
                         const dropline::Placed &placed)
{
    if (operation.kind == dropline::Operation::Kind::column)
        return moveMessage(before, after, operation.column, placed);
    return commandMessage(before, after, operation.kind);
}

QString schemeMessage(const RunSettings &before, const RunSettings &after)
{
    if (after.scheme == before.scheme)
        return {};
    return QLatin1String(after.scheme->name) + QLatin1Char('.');
}

Notice::Notice(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

Announcer::Announcer(QWidget *holder)
{
    // Looping by reference stores the new pointers in the array; `holder` owns the notices, so it
    // must outlive any use of the announcer.
    for (Notice *&notice : notices) {
        notice = new Notice(holder);
        notice->setObjectName(QStringLiteral("announcement"));
    }
}

void Announcer::announce(const QString &message)
{
    if (message.isEmpty())
        return;
    // Successive messages go to notices 0, 1, 0 and so on. The name is set before the event is
    // sent, since a reader handling the event looks it up.
    Notice *notice = notices[next];
    next = (next + 1) % notices.size();
    notice->setAccessibleName(message);
    // The notice stays hidden: only the event tells of its showing.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
