// The main window as a screen reader meets it: what the cells, the turn indicator and the result
// say after real moves, wins and new games, the access keys of the commands, and a tree without
// the frame bars and the picture stores.

#include <functional>
#include <memory>

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "support/boardprinting.h"
#include "support/windowhelpers.h"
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

QStringList pressKeys(QAccessibleInterface *control)
{
    QAccessibleActionInterface *actions = control->actionInterface();
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return {};
    return actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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

private:
    // Keys "1" to "7" drop counters; "n" clicks New Game.
    void play(const QString &moves);
    void playDifficult();
    // The board as the cells' names tell it, six rows of `.`, `Y`, `R`, top row first; a name that
    // gives another place than the cell's own is written `?`.
    QString boardFromNames() const;

    std::unique_ptr<Form1> window;
    int beeps = 0;
};

void AccessibilityTest::init()
{
    window = std::make_unique<Form1>();
    beeps = 0;
    window->setBeep([this] { ++beeps; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void AccessibilityTest::cleanup()
{
    window.reset();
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

// One-player mode at Difficult, where the computer's replies follow from the position alone.
void AccessibilityTest::playDifficult()
{
    window->findChild<QPushButton *>("player1or2")->click();
    window->optionsDialog()->findChild<QRadioButton *>("difficult")->click();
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
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("moves");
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
    QFETCH(bool, oneplayer);
    QFETCH(QString, moves);
    QFETCH(char, column);
    QFETCH(int, row);
    QFETCH(QString, expected);
    if (oneplayer)
        playDifficult();
    play(moves);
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
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at start") << false << ""
                              << dropline::boardText("......."
                                                     "......."
                                                     "......."
                                                     "......."
                                                     "......."
                                                     ".......");
    QTest::newRow("yellow wins along the bottom") << false << "1122334"
                                                  << dropline::boardText("......."
                                                                         "......."
                                                                         "......."
                                                                         "......."
                                                                         "RRR...."
                                                                         "YYYY...");
    QTest::newRow("a beep after the win changes nothing") << false << "11223345"
                                                          << dropline::boardText("......."
                                                                                 "......."
                                                                                 "......."
                                                                                 "......."
                                                                                 "RRR...."
                                                                                 "YYYY...");
    QTest::newRow("New Game after the win") << false << "1122334n"
                                            << dropline::boardText("......."
                                                                   "......."
                                                                   "......."
                                                                   "......."
                                                                   "......."
                                                                   ".......");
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
    QFETCH(bool, oneplayer);
    QFETCH(QString, moves);
    QFETCH(QString, expected);
    if (oneplayer)
        playDifficult();
    play(moves);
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
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("moves");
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
    QFETCH(bool, oneplayer);
    QFETCH(QString, moves);
    QFETCH(QString, expected);
    if (oneplayer)
        playDifficult();
    play(moves);
    QAccessibleInterface *indicator = accessible(image(*window, "current"));
    QCOMPARE(indicator->text(QAccessible::Name), expected);
    QCOMPARE(indicator->state().invisible, expected.isEmpty());
    QCOMPARE(indicator->role(), QAccessible::Graphic);
}

void AccessibilityTest::resultIsReadable_data()
{
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<QString>("moves");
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
    QFETCH(bool, oneplayer);
    QFETCH(QString, moves);
    QFETCH(QString, expected);
    if (oneplayer)
        playDifficult();
    play(moves);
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
        playDifficult();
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
    QVERIFY(checked("twoplayer"));
    QVERIFY(!checked("oneplayer"));
    window->findChild<QPushButton *>("player1or2")->click();
    QVERIFY(checked("oneplayer"));
    QVERIFY(!checked("twoplayer"));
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

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
