// The rules of play: moves and turns, the line check and the end of a game, new game, the mode
// switch and the tallies.

#include <QTest>

#include "game/checkfour.h"
#include "game/match.h"
#include "game/moves.h"
#include "support/boardprinting.h"
#include "testing/movestring.h"

using namespace dropline;

namespace {

// Stands in for the computer: counts its turns and plays nothing, so the human's side is seen alone.
struct WatchedComputer final : ComputerTurn {
    // A test that expects 0 here shows that the move ended or was refused before the computer's
    // side was asked.
    int turns = 0;
    // The state parameter is left unnamed because nothing is read from it or written to it, so
    // whatever a test sees change in the state comes from the human's move alone.
    std::optional<ComputerMove> computerTurn(GameState &) override
    {
        ++turns;
        return std::nullopt;
    }
};

// Builds a game in progress. The turn, tallies and shown flags keep their defaults, so yellow is
// to move unless the caller changes it, and gameon is set to 'y' because a default state holds ' '
// there.
GameState position(const Board &board, Mode mode = Mode::twoplayer)
{
    GameState state;
    state.board = board;
    state.mode = mode;
    state.gameon = 'y';
    return state;
}

// The result text, as a failed comparison should print it.
QString whowonText(const GameState &state)
{
    // The length is passed along with the pointer, so the conversion doesn't depend on a
    // terminating zero after the text.
    return QString::fromLatin1(state.whowon.data(), qsizetype(state.whowon.size()));
}

// Every playing cell filled but (6, 0); yellow there makes no line, red there makes none either.
const Board nearlyFullNoLine = board("RRYRRY."
                                     "YYRYYRY"
                                     "RRYRRYR"
                                     "YYRYYRY"
                                     "RRYRRYR"
                                     "YYRYYRY");

} // namespace

// Qt Test runs the private slots as tests and pairs a slot ending in _data with the one of the
// same name, running the test once per row. Renaming one of a pair without the other cuts the test
// off from its rows. The tests build their own states and share only constants, so none relies on
// another having run first.
class RulesTest : public QObject
{
    Q_OBJECT

private slots:
    void findsLines_data();
    void findsLines();
    void winTextsAndTallies_data();
    void winTextsAndTallies();
    void nothingFoundChangesNothing();
    void winOnTheLastCellIsNoDraw();
    void drawInEitherMode_data();
    void drawInEitherMode();
    void refusedInputChangesNothing_data();
    void refusedInputChangesNothing();
    void acceptedFromStartUp();
    void countersLandOnTheLandingRow();
    void twoPlayersAlternate();
    void movesPlayUntilOneIsRefused_data();
    void movesPlayUntilOneIsRefused();
    void winningMoveSwapsTurnThenEnds();
    void computerAnswersOnlyWhileTheGameGoesOn_data();
    void computerAnswersOnlyWhileTheGameGoesOn();
    void commandsChangeOnlyTheirState();
    void modeItemInForceChangesNothing();
    void switchingTwiceComesBack();
};

// clang-format off
void RulesTest::findsLines_data()
{
    // The target picks the colour whose line is looked for: 40 for four yellow and 4 for four red.
    QTest::addColumn<Board>("board");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("line");
    // Columns 3 to 6 are the last place where a horizontal four can start, so a search that stops
    // one column early fails here.
    QTest::newRow("horizontal, right edge")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "...YYYY") << 40 << true;
    // Red's only four is along row 0; the counters beneath hold it up without making another red
    // line in a column or on a diagonal.
    QTest::newRow("horizontal, top row")
        << board("RRRR..."
                 "YYYR..."
                 "RYYY..."
                 "YRRR..."
                 "RYYY..."
                 "YRRR...") << 4 << true;
    // The four fills rows 0 to 3 of column 6, the highest a vertical four can lie, in the last
    // column.
    QTest::newRow("vertical, top of the column")
        << board("......R"
                 "......R"
                 "......R"
                 "......R"
                 "......Y"
                 "......Y") << 4 << true;
    // Rows 3 to 5 hold three red counters and the board ends below them. Whatever the board stores
    // beyond its edge must not count as the fourth.
    QTest::newRow("vertical, three red on the floor is no line")
        << board("......."
                 "......."
                 "......."
                 "...R..."
                 "...R..."
                 "...R...") << 4 << false;
    // The yellow cells are (0, 2), (1, 3), (2, 4) and (3, 5), column first, so the line starts at
    // the left edge and ends on the floor.
    QTest::newRow("falling diagonal")
        << board("......."
                 "......."
                 "Y......"
                 "RY....."
                 "RRY...."
                 "RRRY...") << 40 << true;
    // Here the line climbs from (3, 5) to (6, 2) and ends at the right edge, the opposite slope to
    // the row before.
    QTest::newRow("rising diagonal, bottom right")
        << board("......."
                 "......."
                 "......R"
                 ".....RY"
                 "....RYY"
                 "...RYYY") << 4 << true;
    // Columns 0 to 3 and 1 to 4 both make a four; the answer is still a plain yes.
    QTest::newRow("five in a line")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "YYYYY..") << 40 << true;
    QTest::newRow("the other colour's line is not looked for")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "YYYY...") << 4 << false;
    // Four occupied cells in a row are not enough: the yellow counter in column 3 must spoil the
    // red target.
    QTest::newRow("three red and a yellow")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RRRY...") << 4 << false;
}
// clang-format on

void RulesTest::findsLines()
{
    QFETCH(Board, board);
    QFETCH(int, target);
    QFETCH(bool, line);
    // The table holds the target as an int, so it is narrowed here to the type findLine takes; 4
    // and 40 both fit.
    QCOMPARE(findLine(board, static_cast<std::int16_t>(target)), line);
}

// clang-format off
void RulesTest::winTextsAndTallies_data()
{
    // The mode decides which pair of tallies and texts applies: target 4 counts for comp in
    // one-player mode and for red in two-player mode, and target 40 for player or yellow. Just one
    // of the four goes up in each row.
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("comp");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("yellow");
    QTest::newRow("computer wins") << Mode::oneplayer << 4 << "You Lose" << 1 << 0 << 0 << 0;
    QTest::newRow("human wins") << Mode::oneplayer << 40 << "You Win!" << 0 << 1 << 0 << 0;
    QTest::newRow("red wins") << Mode::twoplayer << 4 << "Red Wins!" << 0 << 0 << 1 << 0;
    QTest::newRow("yellow wins") << Mode::twoplayer << 40 << "Yellow Wins!" << 0 << 0 << 0 << 1;
}
// clang-format on

void RulesTest::winTextsAndTallies()
{
    QFETCH(Mode, mode);
    QFETCH(int, target);
    QFETCH(QString, text);
    GameState state = position(board("......."
                                     "......."
                                     "R......"
                                     "R......"
                                     "RY....."
                                     "RYYY..."),
                               mode);
    // Adds the fourth yellow counter, making columns 1 to 4 of the bottom row. Red's four in
    // column 0 stays on the board, so these rows also show that checkfour credits only the colour
    // it was asked about.
    if (target == 40)
        state.board.set(4, 5, yellow);
    checkfour(state, static_cast<std::int16_t>(target));
    QCOMPARE(whowonText(state), text);
    QVERIFY(state.whowonShown);
    QVERIFY(!state.currentShown);
    QCOMPARE(state.gameon, 'n');
    // QTEST compares with the named column of the current row and needs the same type, hence the
    // conversions to int.
    QTEST(int(state.tallies.comptally), "comp");
    QTEST(int(state.tallies.playertally), "player");
    QTEST(int(state.tallies.redtally), "red");
    QTEST(int(state.tallies.yellowtally), "yellow");
    QCOMPARE(state.tallies.drawtally, 0);
}

void RulesTest::nothingFoundChangesNothing()
{
    // Yellow has three in column 3 and red has no four, while most of the board is empty, so
    // neither a win nor a draw applies.
    const GameState before = position(board("......."
                                            "......."
                                            "......."
                                            "...Y..."
                                            "..RY..."
                                            ".RRY..."));
    // Each target starts from a fresh copy, so a change made by the first call can't carry over
    // into the second comparison.
    for (std::int16_t target : {std::int16_t{4}, std::int16_t{40}}) {
        GameState state = before;
        checkfour(state, target);
        QCOMPARE(state, before);
    }
}

void RulesTest::winOnTheLastCellIsNoDraw()
{
    // Yellow's last counter fills the board and completes the top row's right-hand four.
    GameState state = position(board("YYRYYY."
                                     "RRYYRRY"
                                     "YRRRYRY"
                                     "RRYYRRR"
                                     "RYRRRYY"
                                     "RRYYYRY"));
    WatchedComputer computer;
    QCOMPARE(columnInput(state, 6, computer).input, Input::accepted);
    // The board really is full, so the condition for a draw holds as well; the checks below show
    // that the win takes precedence and the draw tally stays at 0.
    QVERIFY(boardFull(state.board));
    QCOMPARE(whowonText(state), QStringLiteral("Yellow Wins!"));
    QCOMPARE(state.tallies.drawtally, 0);
    QCOMPARE(state.tallies.yellowtally, 1);
}

// clang-format off
void RulesTest::drawInEitherMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("one player") << Mode::oneplayer;
    QTest::newRow("two players") << Mode::twoplayer;
}
// clang-format on

void RulesTest::drawInEitherMode()
{
    QFETCH(Mode, mode);
    GameState state = position(nearlyFullNoLine, mode);
    // Red is put to move in both modes. The last cell completes no line for either colour, so
    // filling it can only end in a draw.
    state.turn = Colour::red;
    WatchedComputer computer;
    QCOMPARE(columnInput(state, 6, computer).input, Input::accepted);
    QCOMPARE(whowonText(state), QStringLiteral("Draw!"));
    QCOMPARE(state.tallies.drawtally, 1);
    QCOMPARE(state.gameon, 'n');
    QVERIFY(!state.currentShown);
    // The draw ends the game before the computer is asked, so there is no reply even in one-player
    // mode.
    QCOMPARE(computer.turns, 0);
}

// clang-format off
void RulesTest::refusedInputChangesNothing_data()
{
    QTest::addColumn<Board>("board");
    QTest::addColumn<char>("gameon");
    QTest::addColumn<int>("column");
    // The game is on, so only the full column can cause the refusal. Its colours alternate, so it
    // holds no four.
    QTest::newRow("full column")
        << board("..R...."
                 "..Y...."
                 "..R...."
                 "..Y...."
                 "..R...."
                 "..Y....") << 'y' << 2;
    // The board is empty, so only gameon being 'n' can cause the refusal.
    QTest::newRow("game over")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".......") << 'n' << 0;
}
// clang-format on

void RulesTest::refusedInputChangesNothing()
{
    QFETCH(Board, board);
    QFETCH(char, gameon);
    QFETCH(int, column);
    for (Mode mode : {Mode::oneplayer, Mode::twoplayer}) {
        GameState state = position(board, mode);
        state.gameon = gameon;
        state.turn = Colour::red;
        // Copied after gameon and the turn are set, so the comparison covers the whole state,
        // including a red turn that a refused input must not pass on.
        const GameState before = state;
        WatchedComputer computer;
        QCOMPARE(columnInput(state, column, computer).input, Input::refused);
        QCOMPARE(state, before);
        QCOMPARE(computer.turns, 0);
    }
}

void RulesTest::acceptedFromStartUp()
{
    GameState state;
    // At start-up gameon is neither 'y' nor 'n'. Column input must take the blank as playable, or
    // the first game could not begin without a command.
    QCOMPARE(state.gameon, ' ');
    WatchedComputer computer;
    QCOMPARE(columnInput(state, 3, computer).input, Input::accepted);
    // Cells are addressed column first, then row, and row 5 is the bottom one.
    QCOMPARE(state.board.at(3, 5), yellow);
}

void RulesTest::countersLandOnTheLandingRow()
{
    // Column 4 holds counters in rows 5 and 4, so the next one must come to rest in row 3, with
    // the others unmoved.
    GameState state = position(board("......."
                                     "......."
                                     "......."
                                     "......."
                                     "....R.."
                                     "....Y.."));
    WatchedComputer computer;
    QCOMPARE(columnInput(state, 4, computer).input, Input::accepted);
    QCOMPARE(state.board, board("......."
                                "......."
                                "......."
                                "....Y.."
                                "....R.."
                                "....Y.."));
}

// clang-format off
void RulesTest::movesPlayUntilOneIsRefused_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("played");
    QTest::newRow("every move taken") << "4451" << 4;
    QTest::newRow("no moves") << "" << 0;
    // Both colours share column 0 in turn, so no line forms and the six rows fill up; the seventh
    // key finds no room.
    QTest::newRow("a full column refuses the seventh") << "1111111" << 6;
    // Yellow drops into column 0 and red into column 1. The seventh key is yellow's fourth in
    // column 0, which ends the game, so the eighth is refused although column 2 is empty.
    QTest::newRow("the move after a win is refused") << "12121213" << 7;
    // The seventh key meets a full column. The final 2 would be legal by itself, but play has
    // already stopped, so the count stays at 6.
    QTest::newRow("nothing after a refusal is played") << "11111112" << 6;
}
// clang-format on

// A game written as its keys plays up to the first move refused, and stops there, as the moves
// before it left the game.
void RulesTest::movesPlayUntilOneIsRefused()
{
    QFETCH(QString, moves);
    QFETCH(int, played);
    GameState state;
    WatchedComputer computer;
    QCOMPARE(playMoves(state, moves.toStdString(), computer), played);
    // Plays the counted moves again one at a time on a second state. Equal states at the end show
    // that the refused key left no trace and that the count matches what was played.
    GameState taken;
    for (const QChar key : moves.left(played))
        QCOMPARE(columnInput(taken, columnOfKey(key.toLatin1()), computer).input, Input::accepted);
    QCOMPARE(state, taken);
}

void RulesTest::twoPlayersAlternate()
{
    GameState state;
    WatchedComputer computer;
    // Keys run from 1 for column 0, so "4451" is yellow in column 3, red on top of it, yellow in
    // column 4 and red in column 0. After an even number of moves it is yellow's turn again.
    QCOMPARE(playMoves(state, "4451", computer), 4);
    QCOMPARE(state.board, board("......."
                                "......."
                                "......."
                                "......."
                                "...R..."
                                "R..YY.."));
    QCOMPARE(state.turn, Colour::yellow);
    QVERIFY(state.currentShown);
    QCOMPARE(computer.turns, 0);
}

void RulesTest::winningMoveSwapsTurnThenEnds()
{
    GameState state = position(board("......."
                                     "......."
                                     "......."
                                     "Y......"
                                     "Y.R...."
                                     "Y.R...R"));
    WatchedComputer computer;
    // The counter lands in row 2 on top of three yellow ones and completes the vertical four.
    QCOMPARE(columnInput(state, 0, computer).input, Input::accepted);
    QCOMPARE(state.turn, Colour::red);
    QVERIFY(!state.currentShown);
    QCOMPARE(state.tallies.yellowtally, 1);
    // Column 1 is empty, so this refusal comes from the game being over.
    QCOMPARE(columnInput(state, 1, computer).input, Input::refused);

    // The win left red to move and the turn display hidden; a new game must put both back, as
    // yellow opens.
    newgame(state);
    QCOMPARE(state.turn, Colour::yellow);
    QVERIFY(state.currentShown);
    QVERIFY(!state.whowonShown);
}

// clang-format off
void RulesTest::computerAnswersOnlyWhileTheGameGoesOn_data()
{
    QTest::addColumn<Board>("board");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("turns");
    // Three yellow in a row end nothing, so the computer is asked exactly once.
    QTest::newRow("an ordinary move")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".YY....") << 3 << 1;
    // Column 4 completes columns 1 to 4, and a won game gives the computer no turn.
    QTest::newRow("the human's four")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".YYY...") << 4 << 0;
    QTest::newRow("the human fills the board") << nearlyFullNoLine << 6 << 0;
}
// clang-format on

void RulesTest::computerAnswersOnlyWhileTheGameGoesOn()
{
    QFETCH(Board, board);
    QFETCH(int, column);
    GameState state = position(board, Mode::oneplayer);
    WatchedComputer computer;
    QCOMPARE(columnInput(state, column, computer).input, Input::accepted);
    QTEST(computer.turns, "turns");
    // In one-player mode the turn still reads yellow after the input, even after a winning move,
    // whereas in two-player play a win leaves it at red.
    QCOMPARE(state.turn, Colour::yellow);
}

// Which command changes what: New Game keeps the tallies and the mode, the mode switch clears
// the tallies, Reset touches nothing but the tallies.
void RulesTest::commandsChangeOnlyTheirState()
{
    // The fields set below differ from what a new game gives, so a command that clears too little
    // or too much shows up in the comparisons. A field added to GameState needs a value here to be
    // covered.
    GameState played = position(board("......."
                                      "......."
                                      "......."
                                      "......."
                                      "...R..."
                                      "..YYR.."));
    played.danger.mark(1, 5);
    // Five different non-zero values, so a tally that is lost or swapped with another is noticed.
    played.tallies = {1, 2, 3, 4, 5};
    played.turn = Colour::red;
    played.gameon = 'n';
    played.whowonShown = true;
    played.currentShown = false;
    played.movecol = 4;
    played.moverow = 3;
    played.moved = 'n';

    // Starts as a copy of the played state, so whatever is not changed below is expected to
    // survive. That includes movecol, moverow and moved, the last computer move, as well as the
    // tallies and the mode.
    GameState fresh = played;
    fresh.board.clear();
    fresh.danger.clear();
    fresh.turn = Colour::yellow;
    fresh.gameon = 'y';
    fresh.whowonShown = false;
    fresh.currentShown = true;

    GameState state = played;
    newgame(state);
    QCOMPARE(state, fresh);

    state = played;
    switchMode(state);
    // A switch is expected to do all that a new game does, and to clear the tallies and change the
    // mode besides.
    GameState switched = fresh;
    switched.tallies = {};
    switched.mode = Mode::oneplayer;
    QCOMPARE(state, switched);
    // Row 7 lies below the last playing row, 5. The cleared board must still hold 1 there, so
    // clearing is not the same as setting every stored cell to zero.
    QCOMPARE(state.board.at(0, 7), std::int16_t{1});

    // Goes back to the played state, so that Reset is judged on a finished game with counters,
    // marks and a result to leave alone.
    state = played;
    dropline::reset(state);
    GameState zeroed = played;
    zeroed.tallies = {};
    QCOMPARE(state, zeroed);
}

void RulesTest::modeItemInForceChangesNothing()
{
    GameState state = position(board("......."
                                     "......."
                                     "......."
                                     "......."
                                     "......."
                                     "...Y..."));
    // The tally and the counter on the board are there to be lost: a needless switch or new game
    // would clear them and fail the comparison.
    state.tallies.drawtally = 2;
    const GameState before = state;
    chooseTwoPlayer(state);
    QCOMPARE(state, before);
    // The other mode's item does switch, which clears the tally and the board; choosing it once
    // more must then leave the state as it is.
    chooseOnePlayer(state);
    QCOMPARE(state.mode, Mode::oneplayer);
    QCOMPARE(state.tallies, Tallies{});
    QCOMPARE(state.board, Board{});
    const GameState one = state;
    chooseOnePlayer(state);
    QCOMPARE(state, one);
}

void RulesTest::switchingTwiceComesBack()
{
    GameState state;
    state.tallies.drawtally = 3;
    switchMode(state);
    switchMode(state);
    QCOMPARE(state.mode, Mode::twoplayer);
    QCOMPARE(state.tallies, Tallies{});
    // The mode comes back, but the start-up state does not: gameon is now 'y' instead of the
    // blank, and the draw tally of 3 is gone.
    QCOMPARE(state.gameon, 'y');
}

// This main creates no application object, so a test added here can't rely on an event loop.
QTEST_APPLESS_MAIN(RulesTest)
#include "test_rules.moc"
