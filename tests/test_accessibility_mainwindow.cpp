// The main window as a screen reader meets it: what the cells, the turn indicator and the result
// say after real moves, wins and new games, the notifications that tell of every move and command,
// the access keys of the commands, and a tree without the frame bars and the picture stores.

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "support/accessibilityhelpers.h"
#include "support/boardprinting.h"
#include "support/playedgames.h"
#include "support/windowhelpers.h"

namespace {

// A drawn two-player game: yellow first, every column filled, and no four in a line.

QString name(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

QStringList pressKeys(QAccessibleInterface *control)
{
    QAccessibleActionInterface *actions = control->actionInterface();
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return {};
    return actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class MainWindowAccessibilityTest : public QObject, private AccessibilityFixture
{
    Q_OBJECT

private slots:
    void init() { openAccessibleWindow(); }
    void cleanup() { closeWindow(); }

    void cellNames_data();
    void cellNames();
    void namesFollowTheBoard_data();
    void namesFollowTheBoard();
    void cellsArePressedLikeButtons();
    void indicatorSaysWhoseTurn_data();
    void indicatorSaysWhoseTurn();
    void resultIsReadable_data();
    void resultIsReadable();
    void buttonsKeepTheirAccessKeys_data();
    void buttonsKeepTheirAccessKeys();
    void menuItemsKeepTheirAccessKeys_data();
    void menuItemsKeepTheirAccessKeys();
    void modeItemsShowTheirCheckMarks();
    void treeLeavesOutDecorations();
    void announcesEveryMove_data();
    void announcesEveryMove();
    void announcesCommands_data();
    void announcesCommands();
    void quickMovesUseTheNoticesInTurn();
    void noticesStayOutOfSight();

private:
    // Keys "1" to "7" drop counters; "n" clicks New Game.
    void play(const QString &moves);
    // Where a row starts: its column `oneplayer` (at Difficult, else two players) and its column
    // `moves`, played as play() plays them.
    static void addStartColumns();
    void playToTheRowsStart();
    // The board as the cells' names tell it, six rows of `.`, `Y`, `R`, top row first; a name that
    // gives another place than the cell's own is written `?`.
    QString boardFromNames() const;
};

void MainWindowAccessibilityTest::play(const QString &moves)
{
    for (QChar move : moves) {
        if (move == QLatin1Char('n'))
            window->findChild<QPushButton *>("newgame")->click();
        else
            QTest::keyClick(window.get(), move.toLatin1());
    }
}

void MainWindowAccessibilityTest::addStartColumns()
{
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("moves");
}

void MainWindowAccessibilityTest::playToTheRowsStart()
{
    QFETCH(bool, oneplayer);
    QFETCH(QString, moves);
    if (oneplayer)
        playDifficult(*window);
    play(moves);
}

QString MainWindowAccessibilityTest::boardFromNames() const
{
    static const QRegularExpression pattern(QStringLiteral("^Column (\\d), row (\\d), (empty|yellow|red)$"));
    QStringList rows;
    for (int row = 0; row < 6; ++row) {
        QString line;
        for (char column = 'a'; column <= 'g'; ++column) {
            const QRegularExpressionMatch match = pattern.match(name(cell(*window, column, row)));
            const bool here = match.hasMatch() && match.captured(1).toInt() == column - 'a' + 1 &&
                              match.captured(2).toInt() == 6 - row;
            if (!here)
                line += QLatin1Char('?');
            else if (match.captured(3) == QLatin1String("yellow"))
                line += QLatin1Char('Y');
            else if (match.captured(3) == QLatin1String("red"))
                line += QLatin1Char('R');
            else
                line += QLatin1Char('.');
        }
        rows << line;
    }
    return rows.join(QLatin1Char('\n'));
}

// clang-format off
// Columns count from 1 at the left, as the keys do; rows from 1 at the bottom, as a column fills.
void MainWindowAccessibilityTest::cellNames_data()
{
    addStartColumns();
    QTest::addColumn<char>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bottom left at start") << false << "" << 'a' << 5 << "Column 1, row 1, empty";
    QTest::newRow("top right at start") << false << "" << 'g' << 0 << "Column 7, row 6, empty";
    QTest::newRow("the first counter") << false << "4" << 'd' << 5 << "Column 4, row 1, yellow";
    QTest::newRow("red on top of it") << false << "44" << 'd' << 4 << "Column 4, row 2, red";
    QTest::newRow("the cell above still empty") << false << "44" << 'd' << 3 << "Column 4, row 3, empty";
    QTest::newRow("a full column's top") << false << "444444" << 'd' << 0 << "Column 4, row 6, red";
    QTest::newRow("the human's counter") << true << "1" << 'a' << 5 << "Column 1, row 1, yellow";
    QTest::newRow("the computer's reply") << true << "1" << 'd' << 5 << "Column 4, row 1, red";
    QTest::newRow("emptied by New Game") << false << "44n" << 'd' << 5 << "Column 4, row 1, empty";
    QTest::newRow("after New Game, a new counter") << false << "44n5" << 'e' << 5 << "Column 5, row 1, yellow";
}
// clang-format on

void MainWindowAccessibilityTest::cellNames()
{
    QFETCH(char, column);
    QFETCH(int, row);
    QFETCH(QString, expected);
    playToTheRowsStart();
    QAccessibleInterface *control = accessible(cell(*window, column, row));
    QCOMPARE(control->text(QAccessible::Name), expected);
    QCOMPARE(control->role(), QAccessible::Button);
    QVERIFY(!control->state().invisible);
    QCOMPARE(beeps, 0);
}

// clang-format off
// Every one of the 42 names, read back into a board: each cell names its own place and holds what
// the game shows there.
void MainWindowAccessibilityTest::namesFollowTheBoard_data()
{
    addStartColumns();
    QTest::addColumn<QString>("expected");
    const QString empty = dropline::boardText("......."
                                              "......."
                                              "......."
                                              "......."
                                              "......."
                                              ".......");
    const QString yellowWon = dropline::boardText("......."
                                                  "......."
                                                  "......."
                                                  "......."
                                                  "RRR...."
                                                  "YYYY...");
    QTest::newRow("at start") << false << "" << empty;
    QTest::newRow("yellow wins along the bottom") << false << yellowWinsAlongTheBottom << yellowWon;
    QTest::newRow("a beep after the win changes nothing")
        << false << QString(yellowWinsAlongTheBottom) + '5' << yellowWon;
    QTest::newRow("New Game after the win") << false << "1122334n" << empty;
    QTest::newRow("the human wins against the computer") << true << humanWinsAtDifficult << dropline::boardText(humanWinAtDifficult);
    QTest::newRow("the computer wins") << true << computerWinsAtDifficult
        << dropline::boardText("......."
                               "......Y"
                               "...R..Y"
                               "...R..R"
                               "...R..Y"
                               "...R.YY");
}
// clang-format on

void MainWindowAccessibilityTest::namesFollowTheBoard()
{
    QFETCH(QString, expected);
    playToTheRowsStart();
    QCOMPARE(boardFromNames(), expected);
}

// A tool presses a cell as a player clicks it, and is told the key that does the same.
void MainWindowAccessibilityTest::cellsArePressedLikeButtons()
{
    for (char column = 'a'; column <= 'g'; ++column)
        QCOMPARE(pressKeys(accessible(cell(*window, column, 2))),
                 QStringList{QString(QLatin1Char(column - 'a' + '1'))});
    QCOMPARE(accessible(cell(*window, 'c', 0))->text(QAccessible::Accelerator), QStringLiteral("3"));

    QAccessibleActionInterface *top = accessible(cell(*window, 'c', 0))->actionInterface();
    QVERIFY(top);
    for (int move = 0; move < 6; ++move)
        top->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(beeps, 0);
    QCOMPARE(boardFromNames(), dropline::boardText("..R...."
                                                   "..Y...."
                                                   "..R...."
                                                   "..Y...."
                                                   "..R...."
                                                   "..Y...."));
    top->doAction(QAccessibleActionInterface::pressAction()); // the column is full
    QCOMPARE(beeps, 1);
    QCOMPARE(window->game().board.at(2, 0), dropline::red);
}

// clang-format off
void MainWindowAccessibilityTest::indicatorSaysWhoseTurn_data()
{
    addStartColumns();
    QTest::addColumn<QString>("expected"); // empty: hidden, and telling of no turn
    QTest::newRow("at start") << false << "" << "Yellow's turn";
    QTest::newRow("after yellow's move") << false << "4" << "Red's turn";
    QTest::newRow("after red's move") << false << "44" << "Yellow's turn";
    QTest::newRow("a full column passes no turn") << false << "4444444" << "Yellow's turn";
    QTest::newRow("after yellow's win") << false << yellowWinsAlongTheBottom << "";
    QTest::newRow("after a draw") << false << drawnGame << "";
    QTest::newRow("New Game after a win") << false << "1122334n" << "Yellow's turn";
    QTest::newRow("one player, after the computer's reply") << true << "1" << "Yellow's turn";
    QTest::newRow("one player, after the human's win") << true << humanWinsAtDifficult << "";
    QTest::newRow("one player, after the computer's win") << true << computerWinsAtDifficult << "";
}
// clang-format on

void MainWindowAccessibilityTest::indicatorSaysWhoseTurn()
{
    QFETCH(QString, expected);
    playToTheRowsStart();
    QAccessibleInterface *indicator = accessible(image(*window, "current"));
    QCOMPARE(indicator->text(QAccessible::Name), expected);
    QCOMPARE(indicator->state().invisible, expected.isEmpty());
    QCOMPARE(indicator->role(), QAccessible::Graphic);
}

// clang-format off
void MainWindowAccessibilityTest::resultIsReadable_data()
{
    addStartColumns();
    QTest::addColumn<QString>("expected"); // empty: no result shown
    QTest::newRow("at start") << false << "" << "";
    QTest::newRow("yellow wins") << false << yellowWinsAlongTheBottom << "Yellow Wins!";
    QTest::newRow("red wins") << false << redWinsUpColumnTwo << "Red Wins!";
    QTest::newRow("a draw") << false << drawnGame << "Draw!";
    QTest::newRow("New Game after a draw") << false << QString(drawnGame) + 'n' << "";
    QTest::newRow("the human wins") << true << humanWinsAtDifficult << "You Win!";
    QTest::newRow("the computer wins") << true << computerWinsAtDifficult << "You Lose";
}
// clang-format on

void MainWindowAccessibilityTest::resultIsReadable()
{
    QFETCH(QString, expected);
    playToTheRowsStart();
    auto *whowon = window->findChild<QLabel *>("whowon");
    QAccessibleInterface *result = accessible(whowon);
    QCOMPARE(result->role(), QAccessible::StaticText);
    QCOMPARE(result->state().invisible, expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(result->text(QAccessible::Name), expected);
    QCOMPARE(result->text(QAccessible::Name), whowon->text());
}

// clang-format off
void MainWindowAccessibilityTest::buttonsKeepTheirAccessKeys_data()
{
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("key");
    QTest::newRow("New Game") << false << "newgame" << "New Game" << "Alt+N";
    QTest::newRow("player mode, two players") << false << "player1or2" << "1 Player" << "Alt+P";
    QTest::newRow("player mode, one player") << true << "player1or2" << "2 Player" << "Alt+P";
    QTest::newRow("Exit") << false << "exitbttn" << "Exit" << "Alt+E";
    QTest::newRow("Reset") << false << "reset" << "Reset" << "Alt+R";
}
// clang-format on

void MainWindowAccessibilityTest::buttonsKeepTheirAccessKeys()
{
    QFETCH(bool, oneplayer);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    QFETCH(QString, key);
    if (oneplayer)
        playDifficult(*window);
    QAccessibleInterface *control = findIn(accessible(window.get()), window->findChild<QPushButton *>(button));
    QVERIFY(control);
    QCOMPARE(control->role(), QAccessible::Button);
    QCOMPARE(control->text(QAccessible::Name), expected);
    QCOMPARE(control->text(QAccessible::Accelerator), key);
    QCOMPARE(pressKeys(control), QStringList{key});
}

// clang-format off
void MainWindowAccessibilityTest::menuItemsKeepTheirAccessKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("key");
    QTest::newRow("New") << "menunew" << "New" << "Alt+N";
    QTest::newRow("1 Player") << "oneplayer" << "1 Player" << "Alt+1";
    QTest::newRow("2 Player") << "twoplayer" << "2 Player" << "Alt+2";
    QTest::newRow("Options...") << "options" << "Options..." << "Alt+O";
    QTest::newRow("Exit") << "menuexit" << "Exit" << "Alt+E";
    QTest::newRow("About...") << "about_" << "About..." << "Alt+A";
}
// clang-format on

// The items are reached as a tool reaches them, from the window down through the menu bar.
void MainWindowAccessibilityTest::menuItemsKeepTheirAccessKeys()
{
    QFETCH(QString, item);
    QFETCH(QString, expected);
    QFETCH(QString, key);
    QAccessibleInterface *entry = findIn(accessible(window.get()), action(*window, qPrintable(item)));
    QVERIFY(entry);
    QCOMPARE(entry->role(), QAccessible::MenuItem);
    QCOMPARE(entry->text(QAccessible::Name), expected);
    QCOMPARE(entry->text(QAccessible::Accelerator), key);
}

void MainWindowAccessibilityTest::modeItemsShowTheirCheckMarks()
{
    QAccessibleInterface *root = accessible(window.get());
    const auto checked = [&](const char *item) {
        QAccessibleInterface *entry = findIn(root, action(*window, item));
        return entry && entry->state().checkable && entry->state().checked;
    };
    // Both items are checkable whichever is checked, so a screen reader says "not checked" of one.
    const auto checkable = [&](const char *item) {
        QAccessibleInterface *entry = findIn(root, action(*window, item));
        return entry && entry->state().checkable;
    };
    QVERIFY(checked("twoplayer"));
    QVERIFY(!checked("oneplayer"));
    QVERIFY(checkable("oneplayer"));
    window->findChild<QPushButton *>("player1or2")->click();
    QVERIFY(checked("oneplayer"));
    QVERIFY(!checked("twoplayer"));
    QVERIFY(checkable("twoplayer"));
    QCOMPARE(root->text(QAccessible::Name), QStringLiteral("Dropline - 1 Player"));
}

// A tool walking the window meets every control a player reads or uses, and neither the frame bars
// nor the hidden picture stores. Each child's place among its parent's children is the one the
// parent gives it, so the walk can be retraced.
void MainWindowAccessibilityTest::treeLeavesOutDecorations()
{
    QSet<const QObject *> met;
    QStringList strays;
    walk(accessible(window.get()), [&](QAccessibleInterface *node) {
        met.insert(node->object());
        for (int index = 0; index < node->childCount(); ++index)
            if (node->indexOfChild(node->child(index)) != index)
                strays << node->child(index)->text(QAccessible::Name);
    });
    QCOMPARE(strays, QStringList());

    for (const char *left : {"Image1", "Image2", "Image3", "Image4", "vacant", "yellow", "red", "yellowcounter",
                             "redcounter", "user", "comp"})
        QVERIFY2(!met.contains(image(*window, left)), left);
    for (const char *kept : {"current", "whowon", "newgame", "player1or2", "exitbttn", "reset", "totalwins", "yellow_",
                             "red_", "player_", "comp_", "draw_"})
        QVERIFY2(met.contains(window->findChild<QWidget *>(kept)), kept);
    for (char column = 'a'; column <= 'g'; ++column)
        for (int row = 0; row < 6; ++row)
            QVERIFY(met.contains(cell(*window, column, row)));

    // A bar asked about directly still answers, as a picture that cannot be pressed.
    QAccessibleInterface *bar = accessible(image(*window, "Image1"));
    QCOMPARE(bar->role(), QAccessible::Graphic);
    QCOMPARE(pressKeys(bar), QStringList());
}

// clang-format off
// One message per key press, on a notification: the counter that landed, in the order the player
// hears the board (columns from 1 at the left, rows from 1 at the bottom), then the computer's reply
// in one-player mode, then whose turn it is or the result as the window shows it. A refused key
// says why, besides the beep.
void MainWindowAccessibilityTest::announcesEveryMove_data()
{
    addStartColumns();
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedBeeps");
    QTest::newRow("yellow's move") << false << "" << '4' << "Yellow in column 4, row 1. Red's turn." << 0;
    QTest::newRow("red's move on top of it") << false << "4" << '4' << "Red in column 4, row 2. Yellow's turn." << 0;
    QTest::newRow("a move into the top row")
        << false << "33333" << '3' << "Red in column 3, row 6. Yellow's turn." << 0;
    QTest::newRow("the human's move and the computer's reply")
        << true << "" << '1' << "Yellow in column 1, row 1. Red in column 4, row 1. Your turn." << 0;
    QTest::newRow("a full column") << false << "444444" << '4' << "Column 4 is full." << 1;
    QTest::newRow("after a win")
        << false << yellowWinsAlongTheBottom << '5' << "The game is over. Press Alt+N for a new game." << 1;
    QTest::newRow("after a draw, into a full column")
        << false << drawnGame << '1' << "The game is over. Press Alt+N for a new game." << 1;
    QTest::newRow("yellow wins")
        << false << QString(yellowWinsAlongTheBottom).chopped(1) << '4' << "Yellow in column 4, row 1. Yellow Wins!" << 0;
    QTest::newRow("red wins")
        << false << QString(redWinsUpColumnTwo).chopped(1) << '2' << "Red in column 2, row 4. Red Wins!" << 0;
    QTest::newRow("a draw")
        << false << QString(drawnGame).chopped(1) << drawnGame[41] << "Red in column 6, row 6. Draw!" << 0;
    QTest::newRow("the human wins: no reply")
        << true << QString(humanWinsAtDifficult).chopped(1) << '3' << "Yellow in column 3, row 3. You Win!" << 0;
    QTest::newRow("the computer wins with its reply")
        << true << QString(computerWinsAtDifficult).chopped(1) << '6' << "Yellow in column 6, row 1. Red in column 4, row 4. You Lose" << 0;
}
// clang-format on

void MainWindowAccessibilityTest::announcesEveryMove()
{
    QFETCH(char, key);
    QFETCH(QString, expected);
    QFETCH(int, expectedBeeps);
    playToTheRowsStart();
    QCOMPARE(beeps, 0);
    const QList<Notification> heard = notificationsOf([&] { QTest::keyClick(window.get(), key); });
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].name, expected);
    QCOMPARE(beeps, expectedBeeps);
    // The message ends as the window's own result text does, when there is one.
    const auto *whowon = window->findChild<QLabel *>("whowon");
    if (whowon->isVisible() && expectedBeeps == 0)
        QVERIFY(heard[0].name.endsWith(whowon->text()));
}

// clang-format off
void MainWindowAccessibilityTest::announcesCommands_data()
{
    addStartColumns();
    QTest::addColumn<QString>("command");  // a button's or a menu item's name
    QTest::addColumn<QString>("expected"); // empty: nothing is said
    QTest::newRow("New Game") << false << "4" << "newgame" << "New game. Yellow's turn.";
    QTest::newRow("New Game after a win")
        << false << yellowWinsAlongTheBottom << "newgame" << "New game. Yellow's turn.";
    QTest::newRow("New from the menu, one player") << true << "4" << "menunew" << "New game. Your turn.";
    QTest::newRow("to one player") << false << "4" << "player1or2" << "1 Player. Your turn.";
    QTest::newRow("back to two players") << true << "" << "player1or2" << "2 Player. Yellow's turn.";
    QTest::newRow("1 Player from the menu") << false << "" << "oneplayer" << "1 Player. Your turn.";
    QTest::newRow("1 Player again changes nothing") << true << "4" << "oneplayer" << "";
    QTest::newRow("Reset") << false << yellowWinsAlongTheBottom << "reset" << "Total wins reset.";
}
// clang-format on

void MainWindowAccessibilityTest::announcesCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    playToTheRowsStart();
    const QList<Notification> heard = notificationsOf([&] {
        if (auto *button = window->findChild<QPushButton *>(command))
            button->click();
        else
            action(*window, qPrintable(command))->trigger();
    });
    QCOMPARE(heard.size(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty())
        QCOMPARE(heard[0].name, expected);
}

// A screen reader that has not yet come to one notification's event drops it when the same object
// shows again, so messages in quick succession go to two objects in turn.
void MainWindowAccessibilityTest::quickMovesUseTheNoticesInTurn()
{
    if (!QAccessible::isActive())
        QSKIP("Needs the events, which Qt raises only with a platform's accessibility active: see "
              "test_accessibility_events");
    const QList<Notification> heard = notificationsOf([&] { play(QStringLiteral("1234")); });
    QCOMPARE(heard.size(), 4);
    QVERIFY(heard[0].object != heard[1].object);
    QCOMPARE(heard[2].object, heard[0].object);
    QCOMPARE(heard[3].object, heard[1].object);
    QCOMPARE(heard[3].name, QStringLiteral("Red in column 4, row 1. Yellow's turn."));
}

// The notices are for assistive tools alone: never on the screen, never in the way of the focus,
// which stays where the player put it.
void MainWindowAccessibilityTest::noticesStayOutOfSight()
{
    QWidget *focused = window->findChild<QPushButton *>("exitbttn");
    giveFocus(*focused);
    const QList<Notification> heard =
        notificationsOf([&] { play(QString(yellowWinsAlongTheBottom) + QStringLiteral("n5")); });
    QVERIFY(!heard.isEmpty());
    const QList<QWidget *> notices = window->findChildren<QWidget *>("announcement");
    QCOMPARE(notices.size(), 2);
    for (QWidget *notice : notices) {
        QVERIFY(notice->isHidden());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QCOMPARE(accessible(notice)->role(), QAccessible::Notification);
    }
    for (const Notification &one : heard)
        QVERIFY(notices.contains(one.object));
    QCOMPARE(QApplication::focusWidget(), focused);
}

QTEST_MAIN(MainWindowAccessibilityTest)
#include "test_accessibility_mainwindow.moc"
