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

constexpr std::optional<Cell> none = std::nullopt;
constexpr Cell at(int column, int row)
{
    return {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
}

} // namespace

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

void OpponentTacticsTest::findthreeChoosesCell_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("board");
    QTest::addColumn<std::optional<Cell>>("expected");

    // Horizontal: each sub-pattern, and the window further left before the one to its right.
    QTest::newRow("open three on the bottom row is blocked on its left, the earlier window")
        << 30 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n.YYY...") << std::optional{at(0, 5)};
    QTest::newRow("three from the left edge is blocked on its right")
        << 30 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nYYY....") << std::optional{at(3, 5)};
    QTest::newRow("gapped three is blocked in the gap (sub-pattern 2)")
        << 30 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nYY.Y...") << std::optional{at(2, 5)};
    QTest::newRow("gapped three is blocked in the gap (sub-pattern 3)")
        << 30 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nY.YY...") << std::optional{at(1, 5)};
    QTest::newRow("red three is completed for the win")
        << 3 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRR.R..Y") << std::optional{at(2, 5)};
    QTest::newRow("red three is no yellow three")
        << 30 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRR.R..Y") << none;

    // Vertical.
    QTest::newRow("stacked three is blocked on top")
        << 30 << QStringLiteral(".......\n.......\n....Y..\n....Y..\n....Y..\n....R..") << std::optional{at(4, 1)};
    QTest::newRow("stacked three capped by the other colour")
        << 30 << QStringLiteral(".......\n.......\n....R..\n....Y..\n....Y..\n....Y..") << none;
    QTest::newRow("stacked three capped, for the other colour's target")
        << 3 << QStringLiteral(".......\n.......\n....R..\n....Y..\n....Y..\n....Y..") << none;

    // The fourth cell must be empty and held up.
    QTest::newRow("three with its fourth cell in the air is passed over; the search goes on")
        << 30 << QStringLiteral(".......\n.......\n......Y\n......Y\nYYY...Y\nRRR..YR") << std::optional{at(6, 1)};
    QTest::newRow("the same board completes the red three below")
        << 3 << QStringLiteral(".......\n.......\n......Y\n......Y\nYYY...Y\nRRR..YR") << std::optional{at(3, 5)};
    QTest::newRow("three with the other colour on the fourth cell")
        << 30 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nYYYR...") << none;
    QTest::newRow("mixed window is neither colour's three")
        << 3 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRRY....") << none;

    // Falling diagonal, each sub-pattern.
    QTest::newRow("falling, sub-pattern 1")
        << 30 << QStringLiteral(".......\n.......\n.Y.....\n.RY....\n.RRY...\nYYRY...") << std::optional{at(4, 5)};
    QTest::newRow("falling, sub-pattern 2")
        << 30 << QStringLiteral(".......\n.......\n...Y...\n...RY..\n...RR..\n...RYYY") << std::optional{at(5, 4)};
    QTest::newRow("falling, sub-pattern 3")
        << 30 << QStringLiteral(".......\n.......\n.Y.....\n.R.....\n.YRY...\n.YRYY..") << std::optional{at(2, 3)};
    QTest::newRow("falling, sub-pattern 4")
        << 30 << QStringLiteral(".......\n.......\n.......\n...RY..\n...YRY.\n...RYRY") << std::optional{at(3, 2)};

    // Rising diagonal, each sub-pattern.
    QTest::newRow("rising, sub-pattern 1")
        << 30 << QStringLiteral(".......\n.......\n.......\n..YY...\n.YYR...\nYYRR..R") << std::optional{at(3, 2)};
    QTest::newRow("rising, sub-pattern 2")
        << 30 << QStringLiteral(".......\n.......\n......Y\n......Y\n....YYR\n...YRRY") << std::optional{at(5, 3)};
    QTest::newRow("rising, sub-pattern 3")
        << 30 << QStringLiteral(".......\n.......\n.....Y.\n....YR.\n....RY.\n..YRRY.") << std::optional{at(3, 4)};
    QTest::newRow("rising, sub-pattern 4")
        << 30 << QStringLiteral(".......\n.......\n......Y\n.....YR\n....YYY\n.Y..YRY") << std::optional{at(3, 5)};

    // Scan order decides between several cells, whatever their columns.
    QTest::newRow("horizontal before vertical")
        << 30 << QStringLiteral(".......\n.......\n.......\nY......\nY......\nY.YYY..") << std::optional{at(1, 5)};
    QTest::newRow("vertical before falling")
        << 30 << QStringLiteral(".......\n.......\n.......\n..YY...\n..RYY..\n..YYRY.") << std::optional{at(3, 2)};
    QTest::newRow("falling before rising")
        << 30 << QStringLiteral(".......\n.......\n.Y.....\n.RYY...\nYYRY...\nYYRR...") << std::optional{at(4, 5)};
}

void OpponentTacticsTest::findthreeChoosesCell()
{
    QFETCH(int, target);
    QFETCH(QString, board);
    QFETCH(std::optional<Cell>, expected);
    QCOMPARE(findthree(dropline::board(board), static_cast<std::int16_t>(target)), expected);
}

void OpponentTacticsTest::markdangerMarksAndClears_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString unmarked = QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0000000");
    const QString empty = QStringLiteral(".......\n.......\n.......\n.......\n.......\n.......");

    QTest::newRow("empty board: nothing marked, an earlier mark stays")
        << empty << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1000000")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1000000");
    QTest::newRow("landing cells under both ends of a raised three are marked")
        << QStringLiteral(".......\n.......\n.......\n.......\n.YYY...\n.RRR..Y") << QString()
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1000100");
    QTest::newRow("winning cells that are themselves landing cells mark nothing")
        << QStringLiteral(".......\n.......\n.......\n.......\n.......\n.YYY...") << QString() << unmarked;
    QTest::newRow("falling three whose winning cell is on the bottom row: the floor below is never marked")
        << QStringLiteral(".......\n.......\n.Y.....\n.RY....\n.RRY...\nYYRY...") << QString() << unmarked;
    QTest::newRow("winning cell two rows above the landing cell marks nothing")
        << QStringLiteral(".......\n.......\n.......\n.YYY...\n.RRY...\n.YRR...") << QString() << unmarked;
    QTest::newRow("red three marks nothing")
        << QStringLiteral(".......\n.......\n.......\n.......\n.RRR...\n.YYR...") << QString() << unmarked;
    QTest::newRow("two yellow and a red mark nothing")
        << QStringLiteral(".......\n.......\n.......\n.......\n.YYR...\n.RRY...") << QString() << unmarked;
    QTest::newRow("two windows with the same cell below their gap")
        << QStringLiteral(".......\n.......\n.......\n.......\n.YYY.Y.\n.RRR.R.") << QString()
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1000100");
    QTest::newRow("falling diagonal") << QStringLiteral(".......\n.......\n.......\n...Y...\n..YRY..\nY.YRYY.")
                                      << QString()
                                      << QStringLiteral("0000000\n0000000\n0000000\n0010000\n0000000\n0000000");
    QTest::newRow("rising diagonal") << QStringLiteral(".......\n.......\n.......\n.....Y.\n....YRY\n...YRYY")
                                     << QString()
                                     << QStringLiteral("0000000\n0000000\n0000000\n0000001\n0000000\n0000000");

    // Clearing: all flags go when every column is full or has an empty marked cell.
    QTest::newRow("every landing cell marked: the map is cleared")
        << empty << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1111111") << unmarked;
    QTest::newRow("one unmarked landing cell keeps the map")
        << empty << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1111110")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1111110");
    QTest::newRow("a full column passes the clearing test")
        << QStringLiteral("R......\nY......\nR......\nY......\nR......\nY......")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0111111") << unmarked;
    QTest::newRow("a marked cell the human has filled no longer counts, and its flag stays")
        << QStringLiteral(".......\n.......\n.......\n.......\n.......\nY......")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1111111")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n1111111");
    QTest::newRow("marks made this turn count towards clearing")
        << QStringLiteral(".......\n.......\n.......\n.......\n.YYY...\n.RRR..Y")
        << QStringLiteral("0000000\n0000000\n0000000\n0111000\n0000001\n0000010") << unmarked;
}

void OpponentTacticsTest::markdangerMarksAndClears()
{
    QFETCH(QString, board);
    QFETCH(QString, before);
    QFETCH(QString, after);
    DangerMap map = danger(before);
    markdanger(dropline::board(board), map);
    QCOMPARE(map, danger(after));
}

void OpponentTacticsTest::findpairChoosesCell_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<std::optional<Cell>>("expected");

    QTest::newRow("pair from the left edge is extended to its right")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRR.....") << QString()
        << std::optional{at(2, 5)};
    QTest::newRow("pair at the right edge is extended to its left (sub-pattern 2)")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n.....RR") << QString()
        << std::optional{at(4, 5)};
    QTest::newRow("sub-pattern 2 of an earlier window before sub-pattern 1 of a later one")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n..RR...") << QString()
        << std::optional{at(1, 5)};
    QTest::newRow("column 6 is never played beside a pair")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n...YRR.") << QString() << none;
    QTest::newRow("vertical pair is extended upwards")
        << 2 << QStringLiteral(".......\n.......\n.......\n...R...\n...R...\n...YYY.") << QString()
        << std::optional{at(3, 2)};
    QTest::newRow("vertical pair on the bottom is extended upwards")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n...R...\n...R...") << QString()
        << std::optional{at(3, 3)};
    QTest::newRow("vertical pair in rows 1 and 2 is not looked at")
        << 2 << QStringLiteral(".......\nR......\nR......\nY......\nR......\nY......") << QString() << none;
    QTest::newRow("a red and a yellow counter are no pair for red")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRY.....") << QString() << none;
    QTest::newRow("a red and a yellow counter are no pair for yellow")
        << 20 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRY.....") << QString() << none;
    QTest::newRow("a cell in the air is not played")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\nRR.....\nYY.....") << QString() << none;
    QTest::newRow("the same board blocks the yellow pair below")
        << 20 << QStringLiteral(".......\n.......\n.......\n.......\nRR.....\nYY.....") << QString()
        << std::optional{at(2, 5)};
    QTest::newRow("a marked cell is passed over and the search goes on")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRR...RR")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0010000") << std::optional{at(4, 5)};
    QTest::newRow("unmarked, the first candidate is played")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRR...RR") << QString()
        << std::optional{at(2, 5)};
    QTest::newRow("horizontal before vertical")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\nR......\nR....RR") << QString()
        << std::optional{at(4, 5)};
    QTest::newRow("vertical before falling")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n....RR.\n....YRR") << QString()
        << std::optional{at(5, 3)};
    QTest::newRow("falling before rising")
        << 2 << QStringLiteral(".......\n.......\n.......\n......Y\n.RY.YRY\nRYR.RYR") << QString()
        << std::optional{at(4, 3)};
}

void OpponentTacticsTest::findpairChoosesCell()
{
    QFETCH(int, target);
    QFETCH(QString, board);
    QFETCH(QString, marks);
    QFETCH(std::optional<Cell>, expected);
    QCOMPARE(findpair(dropline::board(board), danger(marks), static_cast<std::int16_t>(target)), expected);
}

void OpponentTacticsTest::findsplitChoosesCell_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<std::optional<Cell>>("expected");

    QTest::newRow("the gap between two red counters is filled")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n..R.R..") << QString()
        << std::optional{at(3, 5)};
    QTest::newRow("the gap between two yellow counters on a rising diagonal is filled")
        << 20 << QStringLiteral(".......\n.......\n.......\n..Y....\n..R....\nYRY....") << QString()
        << std::optional{at(1, 4)};
    QTest::newRow("a marked gap is passed over")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n..R.R..")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0001000") << none;
    QTest::newRow("a gap in the air is not played")
        << 2 << QStringLiteral(".......\n.......\n.......\n.......\nR.R....\nY.Y....") << QString() << none;
    QTest::newRow("a red and a yellow counter are no split pair")
        << 20 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nR.Y....") << QString() << none;
    QTest::newRow("horizontal before falling")
        << 2 << QStringLiteral(".......\n.......\n.......\n.R.....\n.Y.....\n.RYR.R.") << QString()
        << std::optional{at(4, 5)};
    QTest::newRow("falling before rising")
        << 2 << QStringLiteral(".......\n.......\n.......\n..R....\n..Y....\nRYYYR..") << QString()
        << std::optional{at(3, 4)};
    QTest::newRow("a marked falling gap gives way to a rising one")
        << 2 << QStringLiteral(".......\n.......\n.......\n..R....\n..Y....\nRYYYR..")
        << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0001000\n0000000") << std::optional{at(1, 4)};
}

void OpponentTacticsTest::findsplitChoosesCell()
{
    QFETCH(int, target);
    QFETCH(QString, board);
    QFETCH(QString, marks);
    QFETCH(std::optional<Cell>, expected);
    QCOMPARE(findsplit(dropline::board(board), danger(marks), static_cast<std::int16_t>(target)), expected);
}

void OpponentTacticsTest::findgapChoosesCell_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<std::optional<Cell>>("expected");

    const QString ends = QStringLiteral(".......\n.......\n.......\n.......\n......Y\nR..R.YY");
    QTest::newRow("red ends: the first gap") << 1 << ends << QString() << std::optional{at(1, 5)};
    QTest::newRow("first gap marked: the second")
        << 1 << ends << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0100000")
        << std::optional{at(2, 5)};
    QTest::newRow("second gap marked: the first")
        << 1 << ends << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0010000")
        << std::optional{at(1, 5)};
    QTest::newRow("both gaps marked: nothing")
        << 1 << ends << QStringLiteral("0000000\n0000000\n0000000\n0000000\n0000000\n0110000") << none;
    QTest::newRow("the same ends are not yellow") << 10 << ends << QString() << none;
    QTest::newRow("yellow ends") << 10 << QStringLiteral(".......\n.......\n.......\n.......\n.......\n.Y..YR.")
                                 << QString() << std::optional{at(2, 5)};
    QTest::newRow("a middle cell occupied")
        << 1 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nRR.R...") << QString() << none;
    QTest::newRow("the second gap in the air")
        << 1 << QStringLiteral(".......\n.......\n.......\n.......\nR..R...\nYY.Y...") << QString() << none;
    QTest::newRow("ends of different colours")
        << 1 << QStringLiteral(".......\n.......\n.......\n.......\n.......\nR..Y...") << QString() << none;
    QTest::newRow("rising diagonal") << 1 << QStringLiteral(".......\n.......\n...R...\n...Y...\n..YR...\nRYRY..Y")
                                     << QString() << std::optional{at(1, 4)};
    QTest::newRow("falling diagonal") << 1 << QStringLiteral(".......\n.......\n..R....\n..R....\n..YR...\nR.RYRR.")
                                      << QString() << std::optional{at(3, 3)};
    QTest::newRow("horizontal before falling")
        << 1 << QStringLiteral(".......\n.......\nR......\nR......\nYR.....\nYYRR..R") << QString()
        << std::optional{at(4, 5)};
    QTest::newRow("falling before rising")
        << 1 << QStringLiteral(".......\n.......\n...R...\n...Y...\nY.YRY..\nRRRYRYR") << QString()
        << std::optional{at(4, 3)};
}

void OpponentTacticsTest::findgapChoosesCell()
{
    QFETCH(int, target);
    QFETCH(QString, board);
    QFETCH(QString, marks);
    QFETCH(std::optional<Cell>, expected);
    QCOMPARE(findgap(dropline::board(board), danger(marks), static_cast<std::int16_t>(target)), expected);
}

QTEST_APPLESS_MAIN(OpponentTacticsTest)
#include "test_opponent_tactics.moc"
