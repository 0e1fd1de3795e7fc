// The windows as a screen reader meets them: what the cells, the turn indicator and the result
// say after real moves, wins and new games, the notifications that tell of every move and command,
// the access keys of the commands, a tree without the frame bars and the picture stores, and the
// dialogs' labels, groups, pictures and actions.

#include <functional>
#include <memory>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "contact.h"
#include "support/boardprinting.h"
#include "support/windowhelpers.h"
#include "ui/aboutbox.h"
#include "ui/optionsdialog.h"

namespace {

// A drawn two-player game: yellow first, every column filled, and no four in a line.
constexpr const char *drawnGame = "121211211424223343533355545456676767747676";

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface in the tree below `root`, root first, as a tool walking it meets them.
void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *)> &visit)
{
    visit(root);
    for (int index = 0; index < root->childCount(); ++index)
        if (QAccessibleInterface *child = root->child(index))
            walk(child, visit);
}

QAccessibleInterface *findIn(QAccessibleInterface *root, const QObject *object)
{
    QAccessibleInterface *found = nullptr;
    walk(root, [&](QAccessibleInterface *node) {
        if (!found && node->object() == object)
            found = node;
    });
    return found;
}

QString name(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// A notification raised while the update handler listens: the object it showed and its name then,
// which is what a screen reader speaks.
struct Notification {
    QObject *object;
    QString name;
};

QList<Notification> notifications;
QStringList otherNotificationEvents;

void recordUpdate(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (!source || source->role() != QAccessible::Notification)
        return;
    if (event->type() == QAccessible::ObjectShow)
        notifications.append({source->object(), source->text(QAccessible::Name)});
    else if (event->type() != QAccessible::NameChanged)
        otherNotificationEvents << QString::number(event->type(), 16);
}

QStringList pressKeys(QAccessibleInterface *control)
{
    QAccessibleActionInterface *actions = control->actionInterface();
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return {};
    return actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class AccessibilityTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void init();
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
    void optionsAreLabelledByTheirFrames_data();
    void optionsAreLabelledByTheirFrames();
    void levelButtonsReadAsAGroup();
    void levelButtonsActAsClicked_data();
    void levelButtonsActAsClicked();
    void colourEntriesAreListed();
    void choosingAColourEntryAppliesIt_data();
    void choosingAColourEntryAppliesIt();
    void choosingInTheOpenListIsToldOnce();
    void aboutBoxReadsWhole();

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

    // What the next key press raises, heard through an update handler.
    QList<Notification> notificationsOf(const std::function<void()> &action);
};

void AccessibilityTest::init()
{
    openWindow();
    // Run on a real accessibility bus, the events must flow, or the run would check nothing more.
    if (qEnvironmentVariableIsSet("DROPLINE_EXPECT_ACCESSIBILITY"))
        QTRY_VERIFY(QAccessible::isActive());
}

void AccessibilityTest::play(const QString &moves)
{
    for (QChar move : moves) {
        if (move == QLatin1Char('n'))
            window->findChild<QPushButton *>("newgame")->click();
        else
            QTest::keyClick(window.get(), move.toLatin1());
    }
}

void AccessibilityTest::addStartColumns()
{
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("moves");
}

void AccessibilityTest::playToTheRowsStart()
{
    QFETCH(bool, oneplayer);
    QFETCH(QString, moves);
    if (oneplayer)
        playDifficult(*window);
    play(moves);
}

QString AccessibilityTest::boardFromNames() const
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

// Columns count from 1 at the left, as the keys do; rows from 1 at the bottom, as a column fills.
void AccessibilityTest::cellNames_data()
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

void AccessibilityTest::cellNames()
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

// Every one of the 42 names, read back into a board: each cell names its own place and holds what
// the game shows there.
void AccessibilityTest::namesFollowTheBoard_data()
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
    QTest::newRow("yellow wins along the bottom") << false << "1122334" << yellowWon;
    QTest::newRow("a beep after the win changes nothing") << false << "11223345" << yellowWon;
    QTest::newRow("New Game after the win") << false << "1122334n" << empty;
    QTest::newRow("the human wins against the computer") << true << "1144223"
                                                         << dropline::boardText("......."
                                                                                "...R..."
                                                                                "...Y..."
                                                                                "R.YR..."
                                                                                "YYRY..."
                                                                                "YYRR...");
    QTest::newRow("the computer wins") << true << "77776"
                                       << dropline::boardText("......."
                                                              "......Y"
                                                              "...R..Y"
                                                              "...R..R"
                                                              "...R..Y"
                                                              "...R.YY");
}

void AccessibilityTest::namesFollowTheBoard()
{
    QFETCH(QString, expected);
    playToTheRowsStart();
    QCOMPARE(boardFromNames(), expected);
}

// A tool presses a cell as a player clicks it, and is told the key that does the same.
void AccessibilityTest::cellsArePressedLikeButtons()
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

void AccessibilityTest::indicatorSaysWhoseTurn_data()
{
    addStartColumns();
    QTest::addColumn<QString>("expected"); // empty: hidden, and telling of no turn
    QTest::newRow("at start") << false << ""
                              << "Yellow's turn";
    QTest::newRow("after yellow's move") << false << "4"
                                         << "Red's turn";
    QTest::newRow("after red's move") << false << "44"
                                      << "Yellow's turn";
    QTest::newRow("a full column passes no turn") << false << "4444444"
                                                  << "Yellow's turn";
    QTest::newRow("after yellow's win") << false << "1122334"
                                        << "";
    QTest::newRow("after a draw") << false << drawnGame << "";
    QTest::newRow("New Game after a win") << false << "1122334n"
                                          << "Yellow's turn";
    QTest::newRow("one player, after the computer's reply") << true << "1"
                                                            << "Yellow's turn";
    QTest::newRow("one player, after the human's win") << true << "1144223"
                                                       << "";
    QTest::newRow("one player, after the computer's win") << true << "77776"
                                                          << "";
}

void AccessibilityTest::indicatorSaysWhoseTurn()
{
    QFETCH(QString, expected);
    playToTheRowsStart();
    QAccessibleInterface *indicator = accessible(image(*window, "current"));
    QCOMPARE(indicator->text(QAccessible::Name), expected);
    QCOMPARE(indicator->state().invisible, expected.isEmpty());
    QCOMPARE(indicator->role(), QAccessible::Graphic);
}

void AccessibilityTest::resultIsReadable_data()
{
    addStartColumns();
    QTest::addColumn<QString>("expected"); // empty: no result shown
    QTest::newRow("at start") << false << ""
                              << "";
    QTest::newRow("yellow wins") << false << "1122334"
                                 << "Yellow Wins!";
    QTest::newRow("red wins") << false << "12121232"
                              << "Red Wins!";
    QTest::newRow("a draw") << false << drawnGame << "Draw!";
    QTest::newRow("New Game after a draw") << false << QString(drawnGame) + 'n' << "";
    QTest::newRow("the human wins") << true << "1144223"
                                    << "You Win!";
    QTest::newRow("the computer wins") << true << "77776"
                                       << "You Lose";
}

void AccessibilityTest::resultIsReadable()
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

void AccessibilityTest::buttonsKeepTheirAccessKeys_data()
{
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("key");
    QTest::newRow("New Game") << false << "newgame"
                              << "New Game"
                              << "Alt+N";
    QTest::newRow("player mode, two players") << false << "player1or2"
                                              << "1 Player"
                                              << "Alt+P";
    QTest::newRow("player mode, one player") << true << "player1or2"
                                             << "2 Player"
                                             << "Alt+P";
    QTest::newRow("Exit") << false << "exitbttn"
                          << "Exit"
                          << "Alt+E";
    QTest::newRow("Reset") << false << "reset"
                           << "Reset"
                           << "Alt+R";
}

void AccessibilityTest::buttonsKeepTheirAccessKeys()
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

void AccessibilityTest::menuItemsKeepTheirAccessKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("key");
    QTest::newRow("New") << "menunew"
                         << "New"
                         << "Alt+N";
    QTest::newRow("1 Player") << "oneplayer"
                              << "1 Player"
                              << "Alt+1";
    QTest::newRow("2 Player") << "twoplayer"
                              << "2 Player"
                              << "Alt+2";
    QTest::newRow("Options...") << "options"
                                << "Options..."
                                << "Alt+O";
    QTest::newRow("Exit") << "menuexit"
                          << "Exit"
                          << "Alt+E";
    QTest::newRow("About...") << "about_"
                              << "About..."
                              << "Alt+A";
}

// The items are reached as a tool reaches them, from the window down through the menu bar.
void AccessibilityTest::menuItemsKeepTheirAccessKeys()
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

void AccessibilityTest::modeItemsShowTheirCheckMarks()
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
void AccessibilityTest::treeLeavesOutDecorations()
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

// Qt raises accessibility events only while a platform's accessibility is active, which it never
// is offscreen: there the notices' names stand in, and each notice that took a new name counts as
// one notification. The events themselves are checked where a real accessibility bus runs (the
// test_accessibility_events run of this test).
QList<Notification> AccessibilityTest::notificationsOf(const std::function<void()> &action)
{
    const QList<QWidget *> notices = window->findChildren<QWidget *>("announcement");
    QStringList namesBefore;
    for (QWidget *notice : notices)
        namesBefore << accessible(notice)->text(QAccessible::Name);

    notifications.clear();
    otherNotificationEvents.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&recordUpdate);
    action();
    QAccessible::installUpdateHandler(previous);
    [&] { QCOMPARE(otherNotificationEvents, QStringList()); }();
    if (QAccessible::isActive())
        return notifications;

    QList<Notification> renamed;
    for (qsizetype index = 0; index < notices.size(); ++index)
        if (const QString name = accessible(notices[index])->text(QAccessible::Name); name != namesBefore[index])
            renamed.append({notices[index], name});
    return renamed;
}

// One message per key press, on a notification: the counter that landed, in the order the player
// hears the board (columns from 1 at the left, rows from 1 at the bottom), then the computer's reply
// in one-player mode, then whose turn it is or the result as the window shows it. A refused key
// says why, besides the beep.
void AccessibilityTest::announcesEveryMove_data()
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
    QTest::newRow("after a win") << false << "1122334" << '5' << "The game is over. Press Alt+N for a new game." << 1;
    QTest::newRow("after a draw, into a full column")
        << false << drawnGame << '1' << "The game is over. Press Alt+N for a new game." << 1;
    QTest::newRow("yellow wins") << false << "112233" << '4' << "Yellow in column 4, row 1. Yellow Wins!" << 0;
    QTest::newRow("red wins") << false << "1212123" << '2' << "Red in column 2, row 4. Red Wins!" << 0;
    QTest::newRow("a draw") << false << QString(drawnGame).chopped(1) << drawnGame[41]
                            << "Red in column 6, row 6. Draw!" << 0;
    QTest::newRow("the human wins: no reply") << true << "114422" << '3' << "Yellow in column 3, row 3. You Win!" << 0;
    QTest::newRow("the computer wins with its reply")
        << true << "7777" << '6' << "Yellow in column 6, row 1. Red in column 4, row 4. You Lose" << 0;
}

void AccessibilityTest::announcesEveryMove()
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

void AccessibilityTest::announcesCommands_data()
{
    addStartColumns();
    QTest::addColumn<QString>("command");  // a button's or a menu item's name
    QTest::addColumn<QString>("expected"); // empty: nothing is said
    QTest::newRow("New Game") << false << "4"
                              << "newgame"
                              << "New game. Yellow's turn.";
    QTest::newRow("New Game after a win") << false << "1122334"
                                          << "newgame"
                                          << "New game. Yellow's turn.";
    QTest::newRow("New from the menu, one player") << true << "4"
                                                   << "menunew"
                                                   << "New game. Your turn.";
    QTest::newRow("to one player") << false << "4"
                                   << "player1or2"
                                   << "1 Player. Your turn.";
    QTest::newRow("back to two players") << true << ""
                                         << "player1or2"
                                         << "2 Player. Yellow's turn.";
    QTest::newRow("1 Player from the menu") << false << ""
                                            << "oneplayer"
                                            << "1 Player. Your turn.";
    QTest::newRow("1 Player again changes nothing") << true << "4"
                                                    << "oneplayer"
                                                    << "";
    QTest::newRow("Reset") << false << "1122334"
                           << "reset"
                           << "Total wins reset.";
}

void AccessibilityTest::announcesCommands()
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
void AccessibilityTest::quickMovesUseTheNoticesInTurn()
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
void AccessibilityTest::noticesStayOutOfSight()
{
    QWidget *focused = window->findChild<QPushButton *>("exitbttn");
    giveFocus(*focused);
    const QList<Notification> heard = notificationsOf([&] { play(QStringLiteral("1122334n5")); });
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

// Each control standing within a frame's area is labelled by the frame's caption, as it would be
// inside the frame; the others by nothing.
void AccessibilityTest::optionsAreLabelledByTheirFrames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("label"); // empty: none
    QTest::newRow("the colour list") << "Combo1" << QAccessible::ComboBox << "Backround Color";
    QTest::newRow("Difficult") << "difficult" << QAccessible::RadioButton << "Computer plays...";
    QTest::newRow("Medium") << "medium" << QAccessible::RadioButton << "Computer plays...";
    QTest::newRow("Easy (Random)") << "easy" << QAccessible::RadioButton << "Computer plays...";
    QTest::newRow("Show total wins") << "showwins" << QAccessible::CheckBox << "";
    QTest::newRow("OK") << "Command1" << QAccessible::Button << "";
}

void AccessibilityTest::optionsAreLabelledByTheirFrames()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, label);
    Form3 *dialog = window->optionsDialog();
    QAccessibleInterface *found = findIn(accessible(dialog), dialog->findChild<QWidget *>(control));
    QVERIFY(found);
    QCOMPARE(found->role(), role);
    QStringList labels;
    for (const auto &[other, relation] : found->relations(QAccessible::Label)) {
        QCOMPARE(relation, QAccessible::Label);
        QCOMPARE(other->role(), QAccessible::Grouping);
        labels << other->text(QAccessible::Name);
    }
    QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
    // Asked for other relations only, a tool is not given the label.
    QVERIFY(found->relations(QAccessible::Controller).isEmpty());
}

// The three level buttons read by their captions, all checkable, exactly one of them checked.
void AccessibilityTest::levelButtonsReadAsAGroup()
{
    Form3 *dialog = window->optionsDialog();
    QStringList names;
    QStringList checked;
    for (const char *level : {"difficult", "medium", "easy"}) {
        QAccessibleInterface *button = accessible(dialog->findChild<QRadioButton *>(level));
        names << button->text(QAccessible::Name);
        QVERIFY(button->state().checkable);
        if (button->state().checked)
            checked << button->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{"Difficult", "Medium", "Easy (Random)"}));
    QCOMPARE(checked, QStringList{"Medium"});
}

// Toggle and Press on a level button do what a click does: that level is on, the others off, and
// the computer plays at it.
void AccessibilityTest::levelButtonsActAsClicked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<dropline::Level>("expected");
    QTest::newRow("Toggle on Difficult") << "difficult" << QAccessibleActionInterface::toggleAction()
                                         << dropline::Level::difficult;
    QTest::newRow("Press on Easy") << "easy" << QAccessibleActionInterface::pressAction() << dropline::Level::easy;
    QTest::newRow("Toggle on Medium, already on")
        << "medium" << QAccessibleActionInterface::toggleAction() << dropline::Level::medium;
}

void AccessibilityTest::levelButtonsActAsClicked()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(dropline::Level, expected);
    Form3 *dialog = window->optionsDialog();
    QAccessibleActionInterface *actions = accessible(dialog->findChild<QRadioButton *>(button))->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(action));
    actions->doAction(action);
    QCOMPARE(dialog->level(), expected);
    for (const char *level : {"difficult", "medium", "easy"})
        QCOMPARE(accessible(dialog->findChild<QRadioButton *>(level))->state().checked, level == button);
}

// The colour list reads its current entry, and lists the seven entries in order, the current one
// selected.
void AccessibilityTest::colourEntriesAreListed()
{
    QAccessibleInterface *combo = accessible(window->optionsDialog()->findChild<QComboBox *>("Combo1"));
    QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("Green"));
    // Shown as text too, where a screen reader that reads the frame's label finds the value.
    QAccessibleTextInterface *shown = combo->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("Green"));
    QCOMPARE(combo->childCount(), 1);
    QAccessibleInterface *list = combo->child(0);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->parent()->object(), combo->object());
    QStringList entries;
    QStringList selected;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface *entry = list->child(index);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(list->indexOfChild(entry), index);
        QCOMPARE(entry->parent(), list);
        entries << entry->text(QAccessible::Name);
        if (entry->state().selected)
            selected << entry->text(QAccessible::Name);
    }
    QCOMPARE(entries, (QStringList{"Green", "Blue", "Red", "Yellow", "Grey", "Black", "White"}));
    QCOMPARE(selected, QStringList{"Green"});
}

// An assistive tool's Toggle or Press on an entry chooses it as a click does: the entry becomes
// the list's current one and its scheme colours the main window at once. A choice that changes the
// colours is told as a message, as screen readers do not hear the list's value change.
void AccessibilityTest::choosingAColourEntryAppliesIt_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("told"); // empty: nothing, as nothing changes
    QTest::newRow("Toggle on Black") << QAccessibleActionInterface::toggleAction() << 5 << "Black" << QColor(Qt::black)
                                     << QColor(Qt::white) << "Black.";
    QTest::newRow("Toggle on Blue") << QAccessibleActionInterface::toggleAction() << 1 << "Blue"
                                    << QColor(QRgb(0x8080FF)) << QColor(Qt::white) << "Blue.";
    QTest::newRow("Press on White") << QAccessibleActionInterface::pressAction() << 6 << "White" << QColor(Qt::white)
                                    << QColor(Qt::black) << "White.";
    QTest::newRow("Toggle on Green, in force already") << QAccessibleActionInterface::toggleAction() << 0 << "Green"
                                                       << QColor(QRgb(0x00C0C0)) << QColor(Qt::black) << "";
}

void AccessibilityTest::choosingAColourEntryAppliesIt()
{
    QFETCH(QString, action);
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    QFETCH(QString, told);
    Form3 *dialog = window->optionsDialog();
    dialog->show();
    auto *combo = dialog->findChild<QComboBox *>("Combo1");
    QAccessibleInterface *chosen = accessible(combo)->child(0)->child(entry);
    QCOMPARE(chosen->text(QAccessible::Name), name);
    QVERIFY(chosen->actionInterface());
    const QList<Notification> heard = notificationsOf([&] { chosen->actionInterface()->doAction(action); });
    QCOMPARE(heard.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(heard[0].name, told);
    QCOMPARE(combo->currentText(), name);
    QVERIFY(chosen->state().selected);
    QCOMPARE(accessible(combo)->text(QAccessible::Value), name);
    QCOMPARE(window->palette().color(QPalette::Window), back);
    QCOMPARE(window->findChild<QLabel *>("whowon")->palette().color(QPalette::WindowText), text);
    QVERIFY(!combo->view()->isVisible());
}

// A player opens the list, moves down two entries and presses Return: the choice is told once.
void AccessibilityTest::choosingInTheOpenListIsToldOnce()
{
    Form3 *dialog = window->optionsDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *combo = dialog->findChild<QComboBox *>("Combo1");
    giveFocus(*combo);
    const QList<Notification> heard = notificationsOf([&] {
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
    });
    QCOMPARE(combo->currentText(), QStringLiteral("Red"));
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].name, QStringLiteral("Red."));
}

// The request reads as one text with the word picture's word in its place and no run of blanks;
// the pictures are named. What the box shows is unchanged: the blanks stay on the screen.
void AccessibilityTest::aboutBoxReadsWhole()
{
    action(*window, "about_")->trigger();
    auto *box = window->findChild<Form2 *>();
    QVERIFY(box);
    auto *request = box->findChild<QLabel *>("Label1");
    const QString read = accessible(request)->text(QAccessible::Name);
    QVERIFY2(QRegularExpression(QStringLiteral("^Dropline is (great )?fun to play and free to try\\. "))
                 .match(read)
                 .hasMatch(),
             qPrintable(read));
    QVERIFY2(!read.contains(QChar::Nbsp), qPrintable(read));
    QVERIFY(read.endsWith(QString::fromUtf8(postalAddress)));
    QVERIFY(request->text().contains(QString(4, QChar::Nbsp)));
    QVERIFY(!request->text().contains(QStringLiteral("fun")));

    QAccessibleInterface *word = accessible(box->findChild<QLabel *>("Image2"));
    QCOMPARE(word->text(QAccessible::Name), QStringLiteral("fun"));
    QAccessibleInterface *icon = accessible(box->findChild<QLabel *>("Image1"));
    QCOMPARE(icon->text(QAccessible::Name), QStringLiteral("Dropline icon"));
    QCOMPARE(accessible(box->findChild<QLabel *>("Label3"))->text(QAccessible::Name),
             QStringLiteral("Send your comments by e-mail to ") + QString::fromUtf8(emailAddress));
    box->close();
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
