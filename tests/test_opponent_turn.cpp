// The computer's turn as a whole: the fallback moves, the order of the tactic chain and what each
// step leaves behind (moved, movecol and moverow, the danger map, the end of the game), the level
// read afresh at every turn, and whole scripted games compared with their known replies.

#include <QList>
#include <QTest>

#include <string>
#include <vector>

#include "game/checkfour.h"
#include "game/gamestate.h"
#include "game/match.h"
#include "game/moves.h"
#include "opponent/computer.h"
#include "opponent/fallback.h"
#include "support/opponentfixtures.h"
#include "testing/movestring.h"

using namespace dropline;

// Lets a Tactic be stored in a QVariant, as the test tables do with their columns. The macro has
// to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(dropline::Tactic)

namespace {

const Board emptyBoard = board("......."
                               "......."
                               "......."
                               "......."
                               "......."
                               ".......");

// A one-player game under way on the given position.
GameState oneplayerGame(const Board &position, const DangerMap &marks = {})
{
    // The position and marks are assigned after chooseOnePlayer, so nothing that call sets up can
    // overwrite them.
    GameState state;
    chooseOnePlayer(state);
    state.board = position;
    state.danger = marks;
    return state;
}

// The tables keep draws as a QList, while the scripted source is built from a std::vector.
std::vector<double> drawsOf(const QList<double> &list)
{
    return {list.begin(), list.end()};
}

// What one computer's turn took from its scripted inputs, and the counter it says it placed.
struct TurnInputs {
    std::size_t draws = 0; // numbers drawn from the random source
    std::size_t reads = 0; // reads of the level
    std::optional<ComputerMove> move;
};

// The computer's turn on the state, with the levels and draws scripted.
TurnInputs playComputerTurn(GameState &state, std::vector<Level> levels, std::vector<double> draws = {})
{
    ScriptedLevels scripted(std::move(levels));
    ScriptedRandom random(std::move(draws));
    // The turn has to finish before the result is built. Braces are evaluated from left to right,
    // so with the call written inside them the draws and reads would be taken before the turn had
    // used any.
    const auto move = Computer(scripted, random).computerTurn(state);
    return {random.used, scripted.reads, move};
}

// The cell of the computer's counter, when it placed one.
std::optional<Cell> placedCell(const std::optional<ComputerMove> &move)
{
    // Keeps "no counter placed" as an empty optional, so tests can compare it directly with an
    // expected cell or with none.
    return move ? std::optional{move->cell} : std::nullopt;
}

// The board with a red counter more on the cell, when there is one: the board after a turn that
// placed that counter and nothing else.
Board withRed(Board board, std::optional<Cell> cell)
{
    // The board arrives by value, so the caller's position stays as it was and can serve again as
    // the starting point of a comparison.
    if (cell)
        board.set(*cell, red);
    return board;
}

// The scripted draws again and again, for whole games.
class CyclingRandom final : public RandomSource
{
public:
    explicit CyclingRandom(std::vector<double> draws) : draws(std::move(draws)) {}
    // The index wraps round at the end of the list while used goes on counting: with eleven draws,
    // the twelfth call returns the first number again. The list must not be empty, since the
    // remainder by zero is undefined.
    double next() override { return draws[used++ % draws.size()]; }
    std::size_t used = 0;

private:
    std::vector<double> draws;
};

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which QtTest then runs once
// per row. The two fallback moves are tested by direct calls, the later slots through a whole
// computer's turn or a whole game.
class OpponentTurnTest : public QObject
{
    Q_OBJECT

private slots:
    void centermoveOrder_data();
    void centermoveOrder();
    void randommoveDraws_data();
    void randommoveDraws();

    void noMoveOnceTheGameIsOver();
    void ownThreeIsCompletedFirst_data();
    void ownThreeIsCompletedFirst();
    void winningCounterOnTheLastCellIsALoss();
    void blockOnTheLastCellIsADraw();
    void markdangerRunsOnlyPastFindthree();
    void chainOrder_data();
    void chainOrder();
    void moveNamesItsTactic_data();
    void moveNamesItsTactic();
    void fallbackFollowsTheLevel_data();
    void fallbackFollowsTheLevel();
    void levelIsReadAgainForTheFallback_data();
    void levelIsReadAgainForTheFallback();
    void levelChangesBetweenTurns();
    void easyPlaysRandomColumns();
    void easyMovesWhenEveryLandingCellIsMarked();

    void signature_data();
    void signature();
};

// clang-format off
void OpponentTurnTest::centermoveOrder_data()
{
    QTest::addColumn<Board>("board");
    QTest::addColumn<DangerMap>("marks");
    QTest::addColumn<std::optional<Cell>>("expected");

    // Taken together, the rows pin the order in which columns are tried: 3, 2, 4, 1, 6, 0 and last
    // 5.
    QTest::newRow("empty board: the bottom of the middle column") << emptyBoard << unmarked << std::optional{at(3, 5)};
    QTest::newRow("on top of the human's counter in the middle")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "...Y...") << unmarked << std::optional{at(3, 4)};
    QTest::newRow("middle column full: column 2")
        << board("...R..."
                 "...Y..."
                 "...R..."
                 "...Y..."
                 "...R..."
                 "...Y...") << unmarked << std::optional{at(2, 5)};
    // Marking (3, 4) rules out the whole column for this turn, because a counter can land nowhere
    // else in it.
    QTest::newRow("middle landing cell marked: column 2, not the cell above")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "...Y...") << marked({at(3, 4)}) << std::optional{at(2, 5)};
    // From here on each row marks the cell that the row before it expected, so the next column in
    // the order shows itself.
    QTest::newRow("then column 4") << emptyBoard << marked({at(2, 5), at(3, 5)}) << std::optional{at(4, 5)};
    QTest::newRow("then column 1") << emptyBoard << marked({at(2, 5), at(3, 5), at(4, 5)}) << std::optional{at(1, 5)};
    QTest::newRow("then column 6, passing over column 5")
        << emptyBoard << marked({at(1, 5), at(2, 5), at(3, 5), at(4, 5)}) << std::optional{at(6, 5)};
    QTest::newRow("then column 0")
        << emptyBoard << marked({at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(6, 5)}) << std::optional{at(0, 5)};
    QTest::newRow("column 5 only when no other column yields a cell")
        << emptyBoard << marked({at(0, 5), at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(6, 5)}) << std::optional{at(5, 5)};
    // With the whole bottom row marked, centermove gives up and returns no cell. The random move
    // differs: it drops the marks in that case.
    QTest::newRow("column 5 is tried the same way: its landing cell, if unmarked")
        << emptyBoard << bottomRowMarked << none;
}
// clang-format on

void OpponentTurnTest::centermoveOrder()
{
    QFETCH(Board, board);
    QFETCH(DangerMap, marks);
    QFETCH(std::optional<Cell>, expected);
    // Both the cell and its absence are compared, since expected may be empty.
    QCOMPARE(centermove(board, marks), expected);
}

// clang-format off
void OpponentTurnTest::randommoveDraws_data()
{
    QTest::addColumn<Board>("board");
    QTest::addColumn<DangerMap>("marks");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<std::optional<Cell>>("expected");
    QTest::addColumn<int>("drawsUsed");

    // The fraction is cut off: 0.35 times ten is 3.5, which gives column 3.
    QTest::newRow("the column is the draw times ten")
        << emptyBoard << unmarked << QList<double>{0.35} << std::optional{at(3, 5)} << 1;
    QTest::newRow("the landing cell, on top of the counters below")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "...R..."
                 "...Y...") << unmarked << QList<double>{0.3} << std::optional{at(3, 3)} << 1;
    // The draws give 7, 8, 9, 9 and then 0. The four numbers past the last column are thrown away
    // but still count as used, hence five.
    QTest::newRow("7, 8 and 9 are drawn again")
        << emptyBoard << unmarked << QList<double>{0.75, 0.85, 0.95, 0.999, 0.0} << std::optional{at(0, 5)} << 5;
    // 0.25 gives column 2, which is full, and 0.65 gives column 6. A rejected column costs a draw
    // and does not shift the choice to a neighbour.
    QTest::newRow("a full column is drawn again")
        << board("..R...."
                 "..Y...."
                 "..R...."
                 "..Y...."
                 "..R...."
                 "..Y....") << unmarked << QList<double>{0.25, 0.65} << std::optional{at(6, 5)} << 2;
    // Column 1 comes up twice, from 0.15 and 0.19, and is refused both times for its mark at (1,
    // 4); 0.42 then gives column 4.
    QTest::newRow("a marked landing cell is drawn again; the cell above is not tried")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".Y.....") << marked({at(1, 4)}) << QList<double>{0.15, 0.19, 0.42} << std::optional{at(4, 5)} << 3;
    // Columns 0, 3 and 5 are marked and 9 does not exist, so the fifth draw, 0.6, is the first to
    // be accepted.
    QTest::newRow("one unmarked landing cell left: only its column is taken")
        << emptyBoard << marked({at(0, 5), at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(5, 5)}) << QList<double>{0.0, 0.3, 0.5, 0.9, 0.6} << std::optional{at(6, 5)} << 5;
    // No draw could satisfy the marks here, so they must be set aside before drawing starts. 0.95
    // is still refused as column 9, and 0.15 gives column 1 in spite of its mark.
    QTest::newRow("every landing cell marked: the marks are ignored, not drawn against for ever")
        << emptyBoard << bottomRowMarked << QList<double>{0.95, 0.15} << std::optional{at(1, 5)} << 2;
    // Column 1 has no landing cell and the other six are marked, so the marks are set aside. 0.15
    // hits the full column, 0.85 gives 8, and 0.25 gives the marked column 2, which now counts as
    // free.
    QTest::newRow("marks ignored, full columns and 7 to 9 still drawn again")
        << board(".R....."
                 ".Y....."
                 ".R....."
                 ".Y....."
                 ".R....."
                 ".Y.....")
        << marked({at(0, 5), at(2, 5), at(3, 5), at(4, 5), at(5, 5), at(6, 5)}) << QList<double>{0.15, 0.85, 0.25} << std::optional{at(2, 5)} << 3;
    // The script is empty: the full board has to be noticed before the first draw, as no column
    // could ever end the drawing.
    QTest::newRow("full board: no cell and no draw")
        << board("RYRYRYR"
                 "RYRYRYR"
                 "YRYRYRY"
                 "YRYRYRY"
                 "RYRYRYR"
                 "RYRYRYR") << unmarked << QList<double>{} << none << 0;
}
// clang-format on

void OpponentTurnTest::randommoveDraws()
{
    QFETCH(Board, board);
    QFETCH(DangerMap, marks);
    QFETCH(QList<double>, draws);
    QFETCH(std::optional<Cell>, expected);
    QFETCH(int, drawsUsed);
    ScriptedRandom random(drawsOf(draws));
    QCOMPARE(randommove(board, marks, random), expected);
    // The count catches a draw too many or too few even where the cell happens to be right, and
    // the scripted games depend on it because later replies use the following numbers.
    QCOMPARE(static_cast<int>(random.used), drawsUsed);
}

void OpponentTurnTest::noMoveOnceTheGameIsOver()
{
    GameState state = oneplayerGame(board("......."
                                          "......."
                                          "......."
                                          "......."
                                          "......."
                                          "YYYY..."));
    // The position already holds four yellow counters in a row, but the game ends only when
    // checkfour has looked at it. The comparison of gameon confirms this precondition before the
    // turn is tried.
    checkfour(state, 40);
    QCOMPARE(state.gameon, 'n');
    const GameState before = state;
    const TurnInputs used = playComputerTurn(state, {Level::difficult});
    // Comparing the entire state covers the board, the tallies and the recorded move at once. The
    // zero reads below show that the turn stops before it even asks for the level.
    QCOMPARE(state, before);
    QCOMPARE(used.reads, std::size_t{0});
}

// clang-format off
void OpponentTurnTest::ownThreeIsCompletedFirst_data()
{
    QTest::addColumn<Level>("level");
    QTest::newRow("medium") << Level::medium;
    QTest::newRow("difficult") << Level::difficult;
}
// clang-format on

void OpponentTurnTest::ownThreeIsCompletedFirst()
{
    QFETCH(Level, level);
    // Yellow threatens the bottom row on the left; red's own three in column 6 comes first.
    GameState state = oneplayerGame(board("......."
                                          "......."
                                          "......."
                                          "......R"
                                          "......R"
                                          ".YYY..R"));
    // Starting from 2 shows that the win adds one to the tally and does not just set it to 1.
    state.tallies.comptally = 2;
    playComputerTurn(state, {level});
    // Red goes to (6, 2), on top of its three. A block would have gone to the bottom row, at
    // column 0 or 4.
    QCOMPARE(state.board, board("......."
                                "......."
                                "......R"
                                "......R"
                                "......R"
                                ".YYY..R"));
    QCOMPARE(state.whowon, std::string_view("You Lose"));
    QVERIFY(state.whowonShown);
    QVERIFY(!state.currentShown);
    QCOMPARE(state.tallies.comptally, 3);
    QCOMPARE(state.gameon, 'n');
    QCOMPARE(state.moved, 'y');
    // The winning cell is recorded as the chosen one and moved is set, just as for a move that
    // does not end the game.
    QCOMPARE((Cell{state.movecol, state.moverow}), at(6, 2));
}

void OpponentTurnTest::winningCounterOnTheLastCellIsALoss()
{
    // The one empty cell is (3, 0). A red counter there joins columns 4 to 6 of the top row into
    // four and also fills the board, so the turn meets both endings at once.
    GameState state = oneplayerGame(board("YRY.RRR"
                                          "RYRYYRY"
                                          "YYYRYYR"
                                          "YRRRYRY"
                                          "RYRRRYR"
                                          "YYRYYRY"));
    playComputerTurn(state, {Level::difficult});
    QVERIFY(boardFull(state.board));
    QCOMPARE(state.whowon, std::string_view("You Lose"));
    // The win has to be settled ahead of the full board: the loss is counted and no draw is added
    // to it.
    QCOMPARE(state.tallies.comptally, 1);
    QCOMPARE(state.tallies.drawtally, 0);
}

void OpponentTurnTest::blockOnTheLastCellIsADraw()
{
    // The one empty cell is (2, 0), above three yellow counters in column 2. Blocking there gives
    // red three in the top row, stopped by the yellow counter in column 3, so the full board ends
    // without a winner.
    GameState state = oneplayerGame(board("RR.YRYY"
                                          "RYYRRYR"
                                          "YRYRYRR"
                                          "RYYRRYR"
                                          "YYRYRYY"
                                          "YRRYRYY"));
    playComputerTurn(state, {Level::medium});
    QCOMPARE(state.board.at(2, 0), red);
    QCOMPARE(state.whowon, std::string_view("Draw!"));
    QCOMPARE(state.tallies.drawtally, 1);
    QCOMPARE(state.tallies.comptally, 0);
    QCOMPARE(state.gameon, 'n');
    QCOMPARE(state.moved, 'y');
}

void OpponentTurnTest::markdangerRunsOnlyPastFindthree()
{
    // Every landing cell is marked, so a refresh of the map would clear it.
    const DangerMap blockMarks = danger("0000000"
                                        "0000000"
                                        "0000000"
                                        "0000000"
                                        "1110000"
                                        "1111111");
    GameState blocking = oneplayerGame(board("......."
                                             "......."
                                             "......."
                                             "......."
                                             "......."
                                             "YYY...."),
                                       blockMarks);
    // Red blocks at (3, 5) although that cell is marked, so findthree does not heed the map. The
    // marks come through unchanged because the turn ends before markdanger can refresh them.
    playComputerTurn(blocking, {Level::difficult});
    QCOMPARE(blocking.board.at(3, 5), red);
    QCOMPARE(blocking.danger, blockMarks);

    // The counter in column 0 raises that landing cell to row 4; the other six are in row 5. All
    // seven are marked, as in the first half, but now there is no three to complete or block.
    const DangerMap landingsMarked = danger("0000000"
                                            "0000000"
                                            "0000000"
                                            "0000000"
                                            "1000000"
                                            "1111111");
    GameState quiet = oneplayerGame(board("......."
                                          "......."
                                          "......."
                                          "......."
                                          "......."
                                          "Y......"),
                                    landingsMarked);
    // Findthree finds nothing, so the turn goes on to markdanger, which clears the map.
    playComputerTurn(quiet, {Level::difficult});
    QCOMPARE(quiet.danger, DangerMap{});
    QCOMPARE(quiet.board.at(3, 5), red); // the cleared map leaves the middle column free
}

// clang-format off
void OpponentTurnTest::chainOrder_data()
{
    // In the first row extending the red pair would give (2, 5), so (3, 5) proves the block. In
    // the last row the red pair would grow to (4, 5), but a counter there would let yellow reach
    // (4, 4) and complete its three in row 4. The expected (2, 3) needs markdanger to run before
    // findpair.
    QTest::addColumn<Board>("board");
    QTest::addColumn<DangerMap>("marks");
    QTest::addColumn<std::optional<Cell>>("expected");

    // Each board offers the named tactic's cell and a later tactic's cell elsewhere.
    QTest::newRow("block before extending a pair")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR..YYY") << unmarked << std::optional{at(3, 5)};
    // Red's pair in columns 4 and 5 grows to column 3, whereas blocking the yellow pair in columns
    // 0 and 1 would give column 2.
    QTest::newRow("own pair before the human's pair")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "YY..RR.") << unmarked << std::optional{at(3, 5)};
    // Blocking the yellow pair gives column 3; filling the red split pair would give column 1.
    QTest::newRow("human's pair before an own split pair")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "R.R.YY.") << unmarked << std::optional{at(3, 5)};
    // The red split pair is filled at column 5; stopping the yellow one would give column 1.
    QTest::newRow("own split pair before the human's")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "Y.Y.R.R") << unmarked << std::optional{at(5, 5)};
    // Yellow's split pair is broken at column 5, while red's own ends in columns 0 and 3 would
    // lead to column 1 or 2.
    QTest::newRow("human's split pair before an own gapped pair")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "R..RY.Y") << unmarked << std::optional{at(5, 5)};
    // Red's ends are (0, 4) and (3, 4), with supported gaps between them. Yellow has a gapped pair
    // on the diagonal from (3, 5) to (6, 2), whose gaps are (4, 4) and (5, 3), so the expected (1,
    // 4) cannot come from it.
    QTest::newRow("own gapped pair before the human's")
        << board("......."
                 "......."
                 "......Y"
                 "......R"
                 "R..R.YR"
                 "YRRYRRR") << unmarked << std::optional{at(1, 4)};
    // The middle column is still open, so a turn that fell through to centermove would land on (3,
    // 4) instead.
    QTest::newRow("human's gapped pair before the fallback")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "...Y..Y") << unmarked << std::optional{at(4, 5)};
    // The map refreshed this turn already steers the pair tactics.
    QTest::newRow("a cell marked this turn is not played by findpair")
        << board("......."
                 "......."
                 "......."
                 "......."
                 ".YYY..."
                 ".RYY.RR") << unmarked << std::optional{at(2, 3)};
}
// clang-format on

void OpponentTurnTest::chainOrder()
{
    QFETCH(Board, board);
    QFETCH(DangerMap, marks);
    QFETCH(std::optional<Cell>, expected);
    // Medium and Difficult share this chain and part ways only at the fallback, so the same cell
    // is expected of both. Each pass builds a new state because the turn changes it.
    for (Level level : {Level::medium, Level::difficult}) {
        GameState state = oneplayerGame(board, marks);
        const TurnInputs used = playComputerTurn(state, {level});
        QCOMPARE(placedCell(used.move), expected);
        QCOMPARE(state.board, withRed(board, expected));
        // The dereference requires the rows of this table to name a cell; none expects an empty
        // result.
        QCOMPARE((Cell{state.movecol, state.moverow}), *expected);
        QCOMPARE(state.moved, 'y');
        // No draw shows that the choice came from a tactic and not by luck from the random
        // fallback.
        QCOMPARE(used.draws, std::size_t{0});
    }
}

// clang-format off
void OpponentTurnTest::moveNamesItsTactic_data()
{
    QTest::addColumn<Board>("board");
    QTest::addColumn<Tactic>("tactic");

    QTest::newRow("own three completed") << onBottomRow("RRR.YY.") << Tactic::findthree;
    // Completing red's three and blocking yellow's report the same tactic, because findthree looks
    // for both.
    QTest::newRow("the human's three blocked") << onBottomRow("YYY.RR.") << Tactic::findthree;
    QTest::newRow("own pair extended") << onBottomRow("YY..RR.") << Tactic::findpair;
    QTest::newRow("own split pair filled") << onBottomRow("Y.Y.R.R") << Tactic::findsplit;
    QTest::newRow("the human's gapped pair broken") << onBottomRow("...Y..Y") << Tactic::findgap;
    // A single yellow counter gives the chain nothing to work on, so Difficult falls back to
    // centermove.
    QTest::newRow("nothing found: the middle column") << onBottomRow("Y......") << Tactic::centermove;
}
// clang-format on

// The move the turn returns names the routine that chose its cell, and the cell holds its counter.
void OpponentTurnTest::moveNamesItsTactic()
{
    QFETCH(Board, board);
    QFETCH(Tactic, tactic);
    GameState state = oneplayerGame(board);
    const TurnInputs used = playComputerTurn(state, {Level::difficult});
    // Must come before the dereferences below: a turn without a move ends the test here.
    QVERIFY(used.move);
    QCOMPARE(used.move->tactic, tactic);
    // The expected board is built from the reported cell, so this ties the report to the counter
    // really placed, whichever cell it is.
    QCOMPARE(state.board, withRed(board, used.move->cell));
}

// clang-format off
void OpponentTurnTest::fallbackFollowsTheLevel_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<Cell>("expected");
    QTest::addColumn<Cell>("recorded");
    QTest::addColumn<int>("drawsUsed");
    // The turn starts with (6, 1) as the cell chosen last; the random move does not record its cell.
    QTest::newRow("difficult: centermove") << Level::difficult << QList<double>{} << at(3, 5) << at(3, 5) << 0;
    // 0.81 gives column 8 and is drawn again; 0.52 gives column 5. The recorded cell stays at its
    // starting value of (6, 1).
    QTest::newRow("medium: randommove") << Level::medium << QList<double>{0.81, 0.52} << at(5, 5) << at(6, 1) << 2;
}
// clang-format on

void OpponentTurnTest::fallbackFollowsTheLevel()
{
    QFETCH(Level, level);
    QFETCH(QList<double>, draws);
    QFETCH(Cell, expected);
    QFETCH(Cell, recorded);
    QFETCH(int, drawsUsed);
    const Board first = onBottomRow("Y......");
    GameState state = oneplayerGame(first);
    // A starting value that neither fallback chooses in this position, so an untouched record can
    // be told from one written with the new cell.
    state.movecol = 6;
    state.moverow = 1;
    const TurnInputs used = playComputerTurn(state, {level}, drawsOf(draws));
    QCOMPARE(placedCell(used.move), std::optional{expected});
    // Reached only if a move exists: the comparison above fails on an empty optional and leaves
    // the test first.
    QCOMPARE(used.move->tactic, level == Level::difficult ? Tactic::centermove : Tactic::randommove);
    QCOMPARE(state.board, withRed(first, expected));
    QCOMPARE((Cell{state.movecol, state.moverow}), recorded);
    // Neither fallback sets moved, although centermove does record its cell. The tactics of the
    // chain set it to 'y', so the flag and the recorded cell do not go together.
    QCOMPARE(state.moved, 'n');
    QCOMPARE(static_cast<int>(used.draws), drawsUsed);
}

// clang-format off
void OpponentTurnTest::levelIsReadAgainForTheFallback_data()
{
    QTest::addColumn<Level>("atStart");
    QTest::addColumn<Level>("atFallback");
    QTest::addColumn<std::optional<Cell>>("expected");
    QTest::addColumn<int>("drawsUsed");
    // The first level lets the turn into the tactic chain and the second picks the fallback. If
    // the first were kept, this row would end in a random move and the next in the middle column.
    QTest::newRow("medium, then difficult") << Level::medium << Level::difficult << std::optional{at(3, 5)} << 0;
    // 0.1 gives column 1. The draw is offered in both rows, and the count shows that centermove
    // leaves it alone.
    QTest::newRow("difficult, then medium") << Level::difficult << Level::medium << std::optional{at(1, 5)} << 1;
}
// clang-format on

void OpponentTurnTest::levelIsReadAgainForTheFallback()
{
    QFETCH(Level, atStart);
    QFETCH(Level, atFallback);
    QFETCH(std::optional<Cell>, expected);
    QFETCH(int, drawsUsed);
    const Board first = onBottomRow("......Y");
    GameState state = oneplayerGame(first);
    const TurnInputs used = playComputerTurn(state, {atStart, atFallback}, {0.1});
    QCOMPARE(placedCell(used.move), expected);
    QCOMPARE(state.board, withRed(first, expected));
    QCOMPARE(static_cast<int>(used.draws), drawsUsed);
    // One read opens the turn and one precedes the fallback; a level kept from the start would
    // leave this at 1.
    QCOMPARE(used.reads, std::size_t{2});
}

void OpponentTurnTest::levelChangesBetweenTurns()
{
    GameState state;
    chooseOnePlayer(state);
    ScriptedLevels scripted({Level::difficult});
    ScriptedRandom random({0.05, 0.65});
    // One Computer serves all three turns. It has to see the later changes to scripted.levels,
    // which is the point of the test.
    Computer computer(scripted, random);

    QCOMPARE(columnInput(state, 0, computer).input, Input::accepted);
    QCOMPARE(state.board.at(3, 5), red); // Difficult: the middle column

    // The script is replaced between turns, with one level that has to serve for as many reads as
    // the turn makes.
    scripted.levels = {Level::easy};
    Board before = state.board;
    Placed placed = columnInput(state, 6, computer);
    QCOMPARE(placed.input, Input::accepted);
    // Columninput plays both counters, so the human's must be added to the earlier board before
    // the computer's reply can be compared.
    before.set(6, 5, yellow);
    QCOMPARE(placedCell(placed.computer), std::optional{at(0, 4)}); // Easy: the draw 0.05
    QCOMPARE(state.board, withRed(before, at(0, 4)));
    // Still one draw after two turns: centermove took none on the first.
    QCOMPARE(random.used, std::size_t{1});

    scripted.levels = {Level::medium};
    before = state.board;
    // The human's counter lands on red's at (3, 5), hence row 4. The draw 0.65 then gives column
    // 6, where red lands on the yellow counter of the turn before.
    placed = columnInput(state, 3, computer);
    QCOMPARE(placed.input, Input::accepted);
    before.set(3, 4, yellow);
    // Medium: no tactic applies, so the random fallback takes the draw 0.65.
    QCOMPARE(placedCell(placed.computer), std::optional{at(6, 4)});
    QCOMPARE(state.board, withRed(before, at(6, 4)));
    QCOMPARE(random.used, std::size_t{2});
}

void OpponentTurnTest::easyPlaysRandomColumns()
{
    // Red could win at the bottom of column 3; Easy plays its draw instead, skips the landing cell
    // marked by an earlier turn and leaves the map and the chosen cell alone.
    const Board position = board("......."
                                 "......."
                                 "......."
                                 "......."
                                 "....YYY"
                                 "RRR.RRY");
    const DangerMap marks = marked({at(0, 4)});
    GameState state = oneplayerGame(position, marks);
    // Again a record that differs from the cell to be played, so that any write to it would show.
    state.movecol = 2;
    state.moverow = 2;
    state.moved = 'n';
    // 0.02 gives column 0, whose landing cell (0, 4) is marked, so 0.12 decides: column 1, on top
    // of the red counter in row 5.
    const TurnInputs used = playComputerTurn(state, {Level::easy}, {0.02, 0.12});
    QCOMPARE(placedCell(used.move), std::optional{at(1, 4)});
    QCOMPARE(used.move->tactic, Tactic::randommove);
    QCOMPARE(state.board, withRed(position, at(1, 4)));
    QCOMPARE(state.danger, marks);
    QCOMPARE((Cell{state.movecol, state.moverow}), at(2, 2));
    QCOMPARE(state.moved, 'n');
    QCOMPARE(state.gameon, 'y');
    // Easy needs no second read, as it never reaches the chain or the choice of fallback after it.
    QCOMPARE(used.reads, std::size_t{1});
}

void OpponentTurnTest::easyMovesWhenEveryLandingCellIsMarked()
{
    // Marks on every landing cell, as an earlier Medium or Difficult turn of the game can leave
    // them; the player has since picked Easy.
    GameState state;
    chooseOnePlayer(state);
    state.board = board("......."
                        "......."
                        "......."
                        "......."
                        "......."
                        ".......");
    state.danger = bottomRowMarked;
    // 0.9 gives 9 and is drawn again; 0.45 gives column 4, which is taken in spite of its mark.
    const TurnInputs used = playComputerTurn(state, {Level::easy}, {0.9, 0.45});
    QCOMPARE(state.board.at(4, 5), red);
    QCOMPARE(used.draws, std::size_t{2});
    // The marks are passed over for this move but not erased, so the map keeps them for later
    // turns.
    QCOMPARE(state.danger, bottomRowMarked);
}

// clang-format off
void OpponentTurnTest::signature_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("replies");

    // The human's moves are the keys typed, columns from 1; those after the end are refused.
    // Replies are the computer's cells as column,row ("3,5" is column 3, row 5: the bottom of the
    // middle column), "-" where it did not move, then the result. The first replies follow from the
    // rules by hand. Difficult: on the human's (3, 5) nothing applies and centermove plays on top of
    // it, (3, 4); on (3, 3) the same again, (3, 2); (2, 5) makes the yellow pair (2, 5) (3, 5),
    // blocked on its left by findpair 20 at (1, 5); (4, 5) makes the yellow three (2, 5) to (4, 5),
    // blocked by findthree 30 at (5, 5). Medium: nothing applies at first, so the random fallback
    // draws 0.83 (column 8, drawn again) and 0.12, (1, 5); then the pair (3, 5) (2, 5) is blocked on
    // its right, (4, 5). Easy: (1, 5) from 0.83 drawn again and 0.12, (4, 5) from 0.47, (6, 5) from
    // 0.91 drawn again and 0.66, (0, 4) from 0.05, on the human's (0, 5).
    QTest::newRow("difficult")
        << Level::difficult << QStringLiteral("443553261776214433556") << QStringLiteral("3,4 3,2 1,5 5,5 4,3 5,4 6,5 You Lose");
    // The eighth reply, (3, 2), completes red's diagonal through (4, 3), (5, 4) and (6, 5). The
    // twelve keys left over must change nothing.
    QTest::newRow("medium")
        << Level::medium << QStringLiteral("43554362711726354435") << QStringLiteral("1,5 4,5 4,3 6,5 2,4 3,3 5,4 3,2 You Lose");
    // The eleven draws last for eight replies, the refused 0.83, 0.91 and 0.72 included. The ninth
    // starts the list again with 0.83 and 0.12 and plays (1, 2). The twelfth, (0, 2) from 0.05,
    // completes the diagonal down to (3, 5).
    QTest::newRow("easy")
        << Level::easy << QStringLiteral("12376544321765") << QStringLiteral("1,5 4,5 6,5 0,4 3,5 2,4 5,4 1,3 1,2 4,3 6,3 0,2 You Lose");
}
// clang-format on

void OpponentTurnTest::signature()
{
    QFETCH(Level, level);
    QFETCH(QString, moves);
    QFETCH(QString, replies);

    GameState state;
    chooseOnePlayer(state);
    ScriptedLevels scripted({level});
    // The order of these numbers is part of the expected replies: changing, adding or removing one
    // shifts all random moves after it.
    CyclingRandom random({0.83, 0.12, 0.47, 0.91, 0.66, 0.05, 0.38, 0.72, 0.29, 0.55, 0.18});
    Computer computer(scripted, random);
    std::string played;
    Board before = state.board;
    // Checks the board after each reported move, so a turn that disturbs other cells is caught at
    // that point and not just in the final text. A failed comparison in here leaves the lambda
    // alone; the game plays on to the end.
    playMoves(state, moves.toStdString(), computer, [&](const Placed &placed) {
        before.set(*placed.player, yellow);
        const auto reply = placedCell(placed.computer);
        QCOMPARE(state.board, withRed(before, reply));
        // The next comparison starts from the position after this reply.
        before = state.board;
        played += (played.empty() ? "" : " ") +
                  (reply ? std::to_string(reply->column) + ',' + std::to_string(reply->row) : std::string("-"));
    });
    // The result closes the text, so a game that stops too early or runs on fails as well, even
    // with the right cells.
    played += state.gameon == 'n' ? " " + std::string(state.whowon) : std::string(" (game on)");
    QCOMPARE(QString::fromStdString(played), replies);
}

QTEST_APPLESS_MAIN(OpponentTurnTest)
#include "test_opponent_turn.moc"
