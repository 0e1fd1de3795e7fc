#include "announcer.h"

#include <string>

#include <QAccessible>
#include <QCoreApplication>
#include <QStringList>

#include "game/match.h"
#include "spokencells.h"

namespace {

using dropline::GameState;

// The spoken messages, translated under the announcer's name.
struct Spoken {
    Q_DECLARE_TR_FUNCTIONS(Announcer)
};

QString resultText(const GameState &state)
{
    return QCoreApplication::translate("Result", std::string(state.whowon).c_str());
}

// "Yellow in column 4, row 1." for the counter on the cell.
QString landed(const GameState &after, dropline::Cell cell)
{
    //: Spoken after a move: whose counter (%1, "Yellow" or "Red") landed in which column (1 to 7
    //: from the left) and row (1 to 6 up from the bottom).
    return Spoken::tr("%1 in column %2, row %3.")
        //: The counter's colour, as it starts the spoken "%1 in column %2, row %3."
        .arg(after.board.at(cell) == dropline::yellow ? Spoken::tr("Yellow")
                                                      //: The counter's colour, as it starts the
                                                      //: spoken "%1 in column %2, row %3."
                                                      : Spoken::tr("Red"))
        .arg(spokenColumn(cell.column))
        .arg(spokenRow(cell.row));
}

// Who moves next, or the result once the game is over.
QString whatNext(const GameState &state)
{
    if (state.gameon == 'n')
        return resultText(state);
    if (dropline::oneplayer(state))
        //: Spoken in one-player mode when the player moves next.
        return Spoken::tr("Your turn.");
    //: Spoken when Red moves next, in two-player mode.
    return state.turn == dropline::Colour::red ? Spoken::tr("Red's turn.")
                                               //: Spoken when Yellow moves next, in two-player mode.
                                               : Spoken::tr("Yellow's turn.");
}

QString moveMessage(const GameState &before, const GameState &after, int column, const dropline::Placed &placed)
{
    if (placed.input == dropline::Input::refused) {
        if (before.gameon == 'n')
            //: Spoken when a column key is pressed after the game ended. Alt+N is the New Game
            //: button's access key ("&New Game"): write the key it has in your language.
            return Spoken::tr("The game is over. Press Alt+N for a new game.");
        //: Spoken when a column key is pressed for a full column; %1 is the column, 1 to 7.
        return Spoken::tr("Column %1 is full.").arg(spokenColumn(column));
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
    if (after.mode != before.mode)
        //: Spoken when the mode changes to one player against the computer, before whose turn it
        //: is: keep the space at the end.
        return (dropline::oneplayer(after) ? Spoken::tr("1 Player. ")
                                           //: Spoken when the mode changes to two players, before
                                           //: whose turn it is: keep the space at the end.
                                           : Spoken::tr("2 Player. ")) +
               whatNext(after);
    if (kind == Kind::newgame)
        //: Spoken when a new game starts, before whose turn it is: keep the space at the end.
        return Spoken::tr("New game. ") + whatNext(after);
    if (kind == Kind::reset)
        //: Spoken when Reset sets the tallies back to 0.
        return Spoken::tr("Total wins reset.");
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
    //: Spoken when a colour is chosen in the Options dialog; %1 is the colour's name.
    return Spoken::tr("%1.").arg(QCoreApplication::translate("ColourScheme", after.scheme->name));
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
