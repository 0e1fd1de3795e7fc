// The tactics one by one, on boards drawn as text: which cell each one picks when several would
// do, and which cells it must pass over.

#include <QTest>

#include "opponent/danger.h"
#include "opponent/findthree.h"
#include "opponent/gaps.h"
#include "opponent/pairs.h"
#include "support/opponentfixtures.h"

using namespace dropline;

namespace {

// findpair, findsplit and findgap: each reads the danger map and takes the target.
using MarkedTactic = std::optional<Cell> (*)(const Board &, const DangerMap &, std::int16_t);

// Feeds small drawn boards to the tactics and compares the cell they return, or the danger map
// they leave, with the one given in the row. Qt Test calls a test once for each row that its _data
// partner adds. findthree and markdanger declare their own columns, while the three tactics that
// read marks share this function and checkMarkedTactic(), so names and types must agree between
// the two, and rows must stream their values in this order. Boards are drawn from row 0 at the top
// to row 5 at the bottom.
void addMarkedTacticColumns()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<Board>("board");
    QTest::addColumn<DangerMap>("marks");
    QTest::addColumn<std::optional<Cell>>("expected");
}

// One body serves three tactics because their signatures are the same. The tactic cannot change
// the marks, which it receives as const.
void checkMarkedTactic(MarkedTactic tactic)
{
    // QFETCH finds a column by the name of the variable, so renaming one here means renaming it in
    // addMarkedTacticColumns() too.
    QFETCH(int, target);
    QFETCH(Board, board);
    QFETCH(DangerMap, marks);
    QFETCH(std::optional<Cell>, expected);
    // The column holds an int so that rows can stream plain literals. The cast narrows it to the
    // tactic's parameter type, and the largest target used, 30, fits easily.
    QCOMPARE(tactic(board, marks, static_cast<std::int16_t>(target)), expected);
}

} // namespace

// Qt Test pairs the slots by name: the rows for a test come from the slot with the same name plus
// _data, so the two must be renamed together.
class OpponentTacticsTest : public QObject
{
    Q_OBJECT

private slots:
    void findthreeChoosesCell_data();
    void findthreeChoosesCell();
    void markdangerMarksAndClears_data();
    void markdangerMarksAndClears();
    void findpairChoosesCell_data();
    void findpairChoosesCell();
    void findsplitChoosesCell_data();
    void findsplitChoosesCell();
    void findgapChoosesCell_data();
    void findgapChoosesCell();
};

// clang-format off
void OpponentTacticsTest::findthreeChoosesCell_data()
{
    // The target is what the three counters of a window must add up to. Rows ask for three red
    // with 3 and three yellow with 30, so a red counts 1 and a yellow 10.
    QTest::addColumn<int>("target");
    QTest::addColumn<Board>("board");
    QTest::addColumn<std::optional<Cell>>("expected");

    // Horizontal: each sub-pattern, and the window further left before the one to its right.
    QTest::newRow("open three on the bottom row is blocked on its left, the earlier window") << 30
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".YYY...") << std::optional{at(0, 5)};
    // The window starting at column 0 has its empty cell last, at column 3. No window further left
    // exists to offer another cell.
    QTest::newRow("three from the left edge is blocked on its right") << 30
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "YYY....") << std::optional{at(3, 5)};
    // The same window as the row before, now with the hole in its third cell: columns 0, 1 and 3
    // add up to 30.
    QTest::newRow("gapped three is blocked in the gap (sub-pattern 2)") << 30
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "YY.Y...") << std::optional{at(2, 5)};
    QTest::newRow("gapped three is blocked in the gap (sub-pattern 3)") << 30
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "Y.YY...") << std::optional{at(1, 5)};
    // The same search serves attack and defence, and the target alone decides which. Here 3 finds
    // red's own win at column 2.
    QTest::newRow("red three is completed for the win") << 3
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR.R..Y") << std::optional{at(2, 5)};
    // The board of the row before, with the other target: red's three adds up to 3, not 30, and
    // the lone yellow completes nothing.
    QTest::newRow("red three is no yellow three") << 30
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR.R..Y") << none;

    // Vertical.
    QTest::newRow("stacked three is blocked on top") << 30
        << board("......."
                 "......."
                 "....Y.."
                 "....Y.."
                 "....Y.."
                 "....R..") << std::optional{at(4, 1)};
    // Shared by two rows. Yellow's three in rows 3 to 5 would be completed at (4, 2), where a red
    // counter already lies.
    const Board cappedThree = board("......."
                                    "......."
                                    "....R.."
                                    "....Y.."
                                    "....Y.."
                                    "....Y..");
    QTest::newRow("stacked three capped by the other colour") << 30 << cappedThree << none;
    // A single red on top of three yellows is not a red three, so neither target may return a
    // cell.
    QTest::newRow("stacked three capped, for the other colour's target") << 3 << cappedThree << none;

    // The fourth cell must be empty and held up.
    QTest::newRow("three with its fourth cell in the air is passed over; the search goes on") << 30
        << board("......."
                 "......."
                 "......Y"
                 "......Y"
                 "YYY...Y"
                 "RRR..YR") << std::optional{at(6, 1)};
    // Red's fourth cell (3, 5) rests on the floor, which counts as support. The yellow three above
    // it is ignored because its sum is 30.
    QTest::newRow("the same board completes the red three below") << 3
        << board("......."
                 "......."
                 "......Y"
                 "......Y"
                 "YYY...Y"
                 "RRR..YR") << std::optional{at(3, 5)};
    // The sum matches here and the cell is rejected because it is occupied. Without that test the
    // tactic would return a cell that cannot be played.
    QTest::newRow("three with the other colour on the fourth cell") << 30
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "YYYR...") << none;
    // The fourth cell (3, 5) is empty and held up, so the sum has to reject this window: two reds
    // and a yellow make 12, which is neither 3 nor 30.
    QTest::newRow("mixed window is neither colour's three") << 3
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RRY....") << none;

    // Falling diagonal, each sub-pattern.
    QTest::newRow("falling, sub-pattern 1") << 30
        << board("......."
                 "......."
                 ".Y....."
                 ".RY...."
                 ".RRY..."
                 "YYRY...") << std::optional{at(4, 5)};
    // The diagonal runs (3, 2), (4, 3), (5, 4), (6, 5), with the hole third and a yellow under it.
    // The horizontal scan meets the yellow three on the bottom row first, but its fourth cell, (3,
    // 5), is red.
    QTest::newRow("falling, sub-pattern 2") << 30
        << board("......."
                 "......."
                 "...Y..."
                 "...RY.."
                 "...RR.."
                 "...RYYY") << std::optional{at(5, 4)};
    // The hole is (2, 3), held up by the red at (2, 4). On the bottom row, columns 1, 3 and 4 also
    // add up to 30, but the cell between them is taken.
    QTest::newRow("falling, sub-pattern 3") << 30
        << board("......."
                 "......."
                 ".Y....."
                 ".R....."
                 ".YRY..."
                 ".YRYY..") << std::optional{at(2, 3)};
    // The hole is the top end of the diagonal, (3, 2), standing on the red at (3, 3).
    QTest::newRow("falling, sub-pattern 4") << 30
        << board("......."
                 "......."
                 "......."
                 "...RY.."
                 "...YRY."
                 "...RYRY") << std::optional{at(3, 2)};

    // Rising diagonal, each sub-pattern.
    QTest::newRow("rising, sub-pattern 1") << 30
        << board("......."
                 "......."
                 "......."
                 "..YY..."
                 ".YYR..."
                 "YYRR..R") << std::optional{at(3, 2)};
    // Rising windows start at the lower left: (3, 5), (4, 4), then the hole (5, 3), then (6, 2).
    // The yellow at (5, 4) holds the hole up.
    QTest::newRow("rising, sub-pattern 2") << 30
        << board("......."
                 "......."
                 "......Y"
                 "......Y"
                 "....YYR"
                 "...YRRY") << std::optional{at(5, 3)};
    // The hole is (3, 4), between (2, 5) and (4, 3), and it rests on the red at (3, 5).
    QTest::newRow("rising, sub-pattern 3") << 30
        << board("......."
                 "......."
                 ".....Y."
                 "....YR."
                 "....RY."
                 "..YRRY.") << std::optional{at(3, 4)};
    // Yellow's three in row 4 is met first, but its open cell (3, 4) hangs over an empty (3, 5).
    // The rising diagonal then asks for that very cell below.
    QTest::newRow("rising, sub-pattern 4") << 30
        << board("......."
                 "......."
                 "......Y"
                 ".....YR"
                 "....YYY"
                 ".Y..YRY") << std::optional{at(3, 5)};

    // Scan order decides between several cells, whatever their columns.
    QTest::newRow("horizontal before vertical") << 30
        << board("......."
                 "......."
                 "......."
                 "Y......"
                 "Y......"
                 "Y.YYY..") << std::optional{at(1, 5)};
    // The falling diagonal would give (2, 2), held up and further left. The vertical three in
    // column 3 still wins, as its scan runs earlier.
    QTest::newRow("vertical before falling") << 30
        << board("......."
                 "......."
                 "......."
                 "..YY..."
                 "..RYY.."
                 "..YYRY.") << std::optional{at(3, 2)};
    // The rising diagonal from (0, 5) would give (3, 2), which is also playable. If the two
    // diagonal scans changed places, this row would return it.
    QTest::newRow("falling before rising") << 30
        << board("......."
                 "......."
                 ".Y....."
                 ".RYY..."
                 "YYRY..."
                 "YYRR...") << std::optional{at(4, 5)};
}
// clang-format on

void OpponentTacticsTest::findthreeChoosesCell()
{
    QFETCH(int, target);
    QFETCH(Board, board);
    QFETCH(std::optional<Cell>, expected);
    // findthree takes no danger map: a win or a forced block is returned whatever has been marked.
    QCOMPARE(findthree(board, static_cast<std::int16_t>(target)), expected);
}

// clang-format off
void OpponentTacticsTest::markdangerMarksAndClears_data()
{
    // The map is both input and output, so each row gives its state before and after the call.
    // There is no target, because markdanger looks for yellow threes alone.
    QTest::addColumn<Board>("board");
    QTest::addColumn<DangerMap>("before");
    QTest::addColumn<DangerMap>("after");

    // With no counters, the landing cells are the whole of row 5, which makes this board handy for
    // the clearing rows.
    const Board empty = board("......."
                              "......."
                              "......."
                              "......."
                              "......."
                              ".......");

    // Marks add up over calls: with nothing new to find, the old flag must survive. Column 0 is
    // the one marked column, so clearing does not apply.
    QTest::newRow("empty board: nothing marked, an earlier mark stays")
        << empty << marked({at(0, 5)}) << marked({at(0, 5)});
    // Yellow would win at (0, 4) or (4, 4). A counter dropped in the cell underneath would make
    // that win playable, so (0, 5) and (4, 5) are marked, both resting on the floor.
    QTest::newRow("landing cells under both ends of a raised three are marked")
        << board("......."
                 "......."
                 "......."
                 "......."
                 ".YYY..."
                 ".RRR..Y") << unmarked << marked({at(0, 5), at(4, 5)});
    // Yellow's winning cells (0, 5) and (4, 5) have just the floor beneath them, and there is
    // nothing to warn about in a cell nobody can fill.
    QTest::newRow("winning cells that are themselves landing cells mark nothing")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".YYY...") << unmarked << unmarked;
    // The diagonal ends in the gap (4, 5), so the cell below it is (4, 6), which is floor and not
    // an empty playing cell.
    QTest::newRow("falling three whose winning cell is on the bottom row: the floor below is never marked")
        << board("......."
                 "......."
                 ".Y....."
                 ".RY...."
                 ".RRY..."
                 "YYRY...") << unmarked << unmarked;
    // The gap at (0, 3) has the empty (0, 4) below it, but (0, 5) is empty too. No counter can
    // land on (0, 4) yet, so it is not marked. Column 4 is the same.
    QTest::newRow("winning cell two rows above the landing cell marks nothing")
        << board("......."
                 "......."
                 "......."
                 ".YYY..."
                 ".RRY..."
                 ".YRR...") << unmarked << unmarked;
    // The shape is the one that marks two cells when it is yellow. In red it adds up to 3 and must
    // be left alone.
    QTest::newRow("red three marks nothing")
        << board("......."
                 "......."
                 "......."
                 "......."
                 ".RRR..."
                 ".YYR...") << unmarked << unmarked;
    QTest::newRow("two yellow and a red mark nothing")
        << board("......."
                 "......."
                 "......."
                 "......."
                 ".YYR..."
                 ".RRY...") << unmarked << unmarked;
    // Columns 1 to 3 and columns 2, 3 and 5 both lack (4, 4), so (4, 5) is marked twice. Setting a
    // flag again changes nothing.
    QTest::newRow("two windows with the same cell below their gap")
        << board("......."
                 "......."
                 "......."
                 "......."
                 ".YYY.Y."
                 ".RRR.R.") << unmarked << marked({at(0, 5), at(4, 5)});
    // The gap is (2, 2), the upper end of the diagonal through (3, 3), (4, 4) and (5, 5). The cell
    // below it, (2, 3), can be filled because (2, 4) is.
    QTest::newRow("falling diagonal")
        << board("......."
                 "......."
                 "......."
                 "...Y..."
                 "..YRY.."
                 "Y.YRYY.") << unmarked << marked({at(2, 3)});
    // The mirror case: the gap is (6, 2) at the right edge, (6, 3) below it gets the mark and (6,
    // 4) supports it.
    QTest::newRow("rising diagonal")
        << board("......."
                 "......."
                 "......."
                 ".....Y."
                 "....YRY"
                 "...YRYY") << unmarked << marked({at(6, 3)});

    // Clearing: all flags go when every column is full or has an empty marked cell.
    QTest::newRow("every landing cell marked: the map is cleared") << empty << bottomRowMarked << unmarked;
    // Six of the seven landing cells are marked, one short of the condition for clearing.
    const DangerMap allButColumn6 = marked({at(0, 5), at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(5, 5)});
    // Column 6 still offers an unmarked move, so the marks leave a choice and must be kept.
    QTest::newRow("one unmarked landing cell keeps the map") << empty << allButColumn6 << allButColumn6;
    // Column 0 has no landing cell left, so it cannot offer an unmarked move. The other six
    // columns are marked, and the map is cleared.
    QTest::newRow("a full column passes the clearing test")
        << board("R......"
                 "Y......"
                 "R......"
                 "Y......"
                 "R......"
                 "Y......") << marked({at(1, 5), at(2, 5), at(3, 5), at(4, 5), at(5, 5), at(6, 5)}) << unmarked;
    // Column 0 now lands at (0, 4), which carries no mark, so one free choice remains. The old
    // flag under the yellow counter is not removed one by one.
    QTest::newRow("a marked cell the human has filled no longer counts, and its flag stays")
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "Y......") << bottomRowMarked << bottomRowMarked;
    // The map starts with the landing cells of columns 1, 2, 3, 5 and 6. The raised three adds (0,
    // 5) and (4, 5), which completes the set, so marking has to come before the clearing test.
    QTest::newRow("marks made this turn count towards clearing")
        << board("......."
                 "......."
                 "......."
                 "......."
                 ".YYY..."
                 ".RRR..Y")
        << danger("0000000"
                  "0000000"
                  "0000000"
                  "0111000"
                  "0000001"
                  "0000010") << unmarked;
}
// clang-format on

void OpponentTacticsTest::markdangerMarksAndClears()
{
    QFETCH(Board, board);
    QFETCH(DangerMap, before);
    QFETCH(DangerMap, after);
    // markdanger changes the map in place, so it works on a copy of the fetched value.
    DangerMap map = before;
    markdanger(board, map);
    QCOMPARE(map, after);
}

// clang-format off
void OpponentTacticsTest::findpairChoosesCell_data()
{
    // For findpair and findsplit the target is the sum of two counters: 2 for a red pair, 20 for a
    // yellow one.
    addMarkedTacticColumns();

    // The first window, columns 0 to 3, has its pair in front, so the third cell is played. The
    // fourth cell is no part of the sub-pattern.
    QTest::newRow("pair from the left edge is extended to its right") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR.....") << unmarked << std::optional{at(2, 5)};
    // Sub-pattern 2 reads the last two cells of a window and plays the second one: for the window
    // of columns 3 to 6 that is column 4.
    QTest::newRow("pair at the right edge is extended to its left (sub-pattern 2)") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".....RR") << unmarked << std::optional{at(4, 5)};
    // The window at column 0 sees the pair as its last two cells and plays column 1. The window at
    // column 2 would play column 4, but comes later. Trying sub-pattern 1 across the whole row
    // first would reverse the result.
    QTest::newRow("sub-pattern 2 of an earlier window before sub-pattern 1 of a later one") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "..RR...") << unmarked << std::optional{at(1, 5)};
    // The left neighbour is taken. On the right, (6, 5) is empty and held up, but no window
    // reaches it, since its start would have to be column 4.
    QTest::newRow("column 6 is never played beside a pair") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "...YRR.") << unmarked << none;
    QTest::newRow("vertical pair is extended upwards") << 2
        << board("......."
                 "......."
                 "......."
                 "...R..."
                 "...R..."
                 "...YYY.") << unmarked << std::optional{at(3, 2)};
    // Of the two vertical rows this is the lowest pair possible: rows 4 and 5, played at row 3,
    // the bottom limit that the tables test allows.
    QTest::newRow("vertical pair on the bottom is extended upwards") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "...R..."
                 "...R...") << unmarked << std::optional{at(3, 3)};
    // The cell above the pair, (0, 0), is empty and could be played. It is outside the scan, which
    // plays no higher than row 1 in a vertical pair.
    QTest::newRow("vertical pair in rows 1 and 2 is not looked at") << 2
        << board("......."
                 "R......"
                 "R......"
                 "Y......"
                 "R......"
                 "Y......") << unmarked << none;
    // One red and one yellow add up to 11, so neither target, 2 nor 20, may accept them although
    // (2, 5) is free.
    const Board redAndYellow = board("......."
                                     "......."
                                     "......."
                                     "......."
                                     "......."
                                     "RY.....");
    QTest::newRow("a red and a yellow counter are no pair for red") << 2 << redAndYellow << unmarked << none;
    QTest::newRow("a red and a yellow counter are no pair for yellow") << 20 << redAndYellow << unmarked << none;
    // The red pair in row 4 points to (2, 4), but nothing lies in (2, 5) to hold a counter up
    // there.
    QTest::newRow("a cell in the air is not played") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "RR....."
                 "YY.....") << unmarked << none;
    // With the yellow target the pair on the bottom row counts, and its next cell rests on the
    // floor.
    QTest::newRow("the same board blocks the yellow pair below") << 20
        << board("......."
                 "......."
                 "......."
                 "......."
                 "RR....."
                 "YY.....") << unmarked << std::optional{at(2, 5)};
    // A mark rejects the cell, not the whole search: with (2, 5) ruled out, the pair at the right
    // edge still supplies column 4.
    QTest::newRow("a marked cell is passed over and the search goes on") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR...RR") << marked({at(2, 5)}) << std::optional{at(4, 5)};
    QTest::newRow("unmarked, the first candidate is played") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR...RR") << unmarked << std::optional{at(2, 5)};
    // The two reds in column 0 would give (0, 3). The horizontal scan finds the pair at the right
    // edge before they are looked at.
    QTest::newRow("horizontal before vertical") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "R......"
                 "R....RR") << unmarked << std::optional{at(4, 5)};
    // Neither horizontal pair can be used: (3, 4) is in the air and (4, 5) is yellow. The vertical
    // pair then gives (5, 3), ahead of the falling pair (5, 4), (6, 5), which would give (4, 3).
    QTest::newRow("vertical before falling") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "....RR."
                 "....YRR") << unmarked << std::optional{at(5, 3)};
    // Falling, the reds at (5, 4) and (6, 5) lead up to (4, 3). Rising, those at (0, 5) and (1, 4)
    // lead to (2, 3), which is just as playable but scanned last.
    QTest::newRow("falling before rising") << 2
        << board("......."
                 "......."
                 "......."
                 "......Y"
                 ".RY.YRY"
                 "RYR.RYR") << unmarked << std::optional{at(4, 3)};
}
// clang-format on

void OpponentTacticsTest::findpairChoosesCell()
{
    checkMarkedTactic(findpair);
}

// clang-format off
void OpponentTacticsTest::findsplitChoosesCell_data()
{
    addMarkedTacticColumns();

    // The pair is split by one cell, and the tactic fills the middle, here on the floor.
    QTest::newRow("the gap between two red counters is filled") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "..R.R..") << unmarked << std::optional{at(3, 5)};
    // The yellows at (0, 5) and (2, 5) also make 20, but red sits between them. The rising pair
    // (0, 5), (2, 3) has its middle at (1, 4), on top of that same red.
    QTest::newRow("the gap between two yellow counters on a rising diagonal is filled") << 20
        << board("......."
                 "......."
                 "......."
                 "..Y...."
                 "..R...."
                 "YRY....") << unmarked << std::optional{at(1, 4)};
    // The row above but one with its gap marked: there is no second candidate, so the result is
    // empty and not the marked cell.
    QTest::newRow("a marked gap is passed over") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "..R.R..") << marked({at(3, 5)}) << none;
    // The middle cell (1, 4) hangs over the empty (1, 5). Yellow's gap below could be filled, but
    // its sum is 20, not the 2 asked for.
    QTest::newRow("a gap in the air is not played") << 2
        << board("......."
                 "......."
                 "......."
                 "......."
                 "R.R...."
                 "Y.Y....") << unmarked << none;
    QTest::newRow("a red and a yellow counter are no split pair") << 20
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "R.Y....") << unmarked << none;
    // The reds at columns 1 and 3 have a yellow between them, so the horizontal scan moves on to
    // columns 3 and 5. The falling pair (1, 3), (3, 5) would have given (2, 4).
    QTest::newRow("horizontal before falling") << 2
        << board("......."
                 "......."
                 "......."
                 ".R....."
                 ".Y....."
                 ".RYR.R.") << unmarked << std::optional{at(4, 5)};
    // The red at (2, 3) is the top of both diagonals. The rising gap (1, 4) is further left, yet
    // the falling one is returned.
    QTest::newRow("falling before rising") << 2
        << board("......."
                 "......."
                 "......."
                 "..R...."
                 "..Y...."
                 "RYYYR..") << unmarked << std::optional{at(3, 4)};
    // The board of the row before, with its answer marked. The search must continue into the next
    // direction instead of giving up.
    QTest::newRow("a marked falling gap gives way to a rising one") << 2
        << board("......."
                 "......."
                 "......."
                 "..R...."
                 "..Y...."
                 "RYYYR..") << marked({at(3, 4)}) << std::optional{at(1, 4)};
}
// clang-format on

void OpponentTacticsTest::findsplitChoosesCell()
{
    checkMarkedTactic(findsplit);
}

// clang-format off
void OpponentTacticsTest::findgapChoosesCell_data()
{
    // Here the target is the value of a single end, 1 for red or 10 for yellow, and not a sum as
    // for the pairs.
    addMarkedTacticColumns();

    // Red holds columns 0 and 3 with two empty, floor-supported cells between. The yellows on the
    // right have no partner three columns away.
    const Board ends = board("......."
                             "......."
                             "......."
                             "......."
                             "......Y"
                             "R..R.YY");
    QTest::newRow("red ends: the first gap") << 1 << ends << unmarked << std::optional{at(1, 5)};
    // A mark on the first gap moves the choice to the second, since either one makes three red out
    // of four.
    QTest::newRow("first gap marked: the second") << 1 << ends << marked({at(1, 5)}) << std::optional{at(2, 5)};
    // A mark on the second gap does not spoil the window: the first is returned as if nothing were
    // marked.
    QTest::newRow("second gap marked: the first") << 1 << ends << marked({at(2, 5)}) << std::optional{at(1, 5)};
    // Both gaps are playable here, so the marks alone leave nothing to return.
    QTest::newRow("both gaps marked: nothing") << 1 << ends << marked({at(1, 5), at(2, 5)}) << none;
    QTest::newRow("the same ends are not yellow") << 10 << ends << unmarked << none;
    // Windows are tried from the left; the one at column 1 is the first with yellow at both ends,
    // and its first gap is column 2.
    QTest::newRow("yellow ends") << 10
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 ".Y..YR.") << unmarked << std::optional{at(2, 5)};
    // Both middle cells must be empty. Column 2 is free, but this is already a three, which is
    // findthree's business.
    QTest::newRow("a middle cell occupied") << 1
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "RR.R...") << unmarked << none;
    // The first gap (1, 4) rests on a yellow and could be played at once. The window is still
    // dropped, because (2, 4) has no support: both gaps must be playable, unlike marks, which rule
    // out one gap at a time.
    QTest::newRow("the second gap in the air") << 1
        << board("......."
                 "......."
                 "......."
                 "......."
                 "R..R..."
                 "YY.Y...") << unmarked << none;
    // Each end must match the target, so one red end is not enough.
    QTest::newRow("ends of different colours") << 1
        << board("......."
                 "......."
                 "......."
                 "......."
                 "......."
                 "R..Y...") << unmarked << none;
    // The window starts at the lower left, (0, 5), so the first gap is (1, 4) and not the higher
    // (2, 3). Both rest on yellows.
    QTest::newRow("rising diagonal") << 1
        << board("......."
                 "......."
                 "...R..."
                 "...Y..."
                 "..YR..."
                 "RYRY..Y") << unmarked << std::optional{at(1, 4)};
    // A falling window starts at its upper end, (2, 2), which makes (3, 3) the first gap. On the
    // bottom row, columns 2 and 5 are also red, but the cells between them are filled.
    QTest::newRow("falling diagonal") << 1
        << board("......."
                 "......."
                 "..R...."
                 "..R...."
                 "..YR..."
                 "R.RYRR.") << unmarked << std::optional{at(3, 3)};
    // The falling window from (0, 2) to (3, 5) is complete too and would give (1, 3). The
    // horizontal one starting at (3, 5) is found first.
    QTest::newRow("horizontal before falling") << 1
        << board("......."
                 "......."
                 "R......"
                 "R......"
                 "YR....."
                 "YYRR..R") << unmarked << std::optional{at(4, 5)};
    // The red at (3, 2) ends a window on either diagonal. The rising one would give (1, 4), so the
    // result shows which scan runs first.
    QTest::newRow("falling before rising") << 1
        << board("......."
                 "......."
                 "...R..."
                 "...Y..."
                 "Y.YRY.."
                 "RRRYRYR") << unmarked << std::optional{at(4, 3)};
}
// clang-format on

void OpponentTacticsTest::findgapChoosesCell()
{
    checkMarkedTactic(findgap);
}

// No application object is created: the tactics work on plain boards and maps.
QTEST_APPLESS_MAIN(OpponentTacticsTest)
#include "test_opponent_tactics.moc"
