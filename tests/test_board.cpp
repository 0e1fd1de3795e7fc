// The board's encoding, its text form and the line check's windows.

#include <QTest>

#include "game/board.h"
#include "game/checkfour.h"
#include "support/boardprinting.h"
#include "testing/boardtext.h"

using namespace dropline;

namespace {

// The sum of the four cells of the window anchored at the cell.
int windowSum(const Board &board, Cell anchor, const Window &window)
{
    // Nothing here checks bounds. Floor cells hold 1 and count like a red counter, so the caller
    // has to pick an anchor whose four cells all lie on the playing rows.
    int sum = 0;
    for (Step step : window)
        sum += board.at(offset(anchor, step));
    return sum;
}

} // namespace

// Qt Test calls each private slot by itself, and a slot with a _data twin once per row of its
// table. The tests share no state: each builds its own board, mostly from a text picture read top
// row first, and checks it through the game's free functions.
class BoardTest : public QObject
{
    Q_OBJECT

private slots:
    void floorReadsOccupied();
    void clearKeepsFloor();
    void sumRuleTellsColours_data();
    void sumRuleTellsColours();
    void landingrow_data();
    void landingrow();
    void fullness();
    void textRoundTrip();
    void malformedText_data();
    void malformedText();
    void lineScansCoverEveryRunOnce();
};

void BoardTest::floorReadsOccupied()
{
    // A fresh board has six empty playing rows, 0 to 5, over floor rows 6 and 7 that read as
    // occupied. That is why row 5 counts as supported with no counter below it, while row 4 does
    // not.
    const Board board;
    for (int column = 0; column < columns; ++column) {
        QVERIFY(!board.occupied(column, 5));
        QVERIFY(board.occupied(column, 6));
        QVERIFY(board.occupied(column, 7));
        QVERIFY(supported(board, Cell{column, 5}));
        QVERIFY(!supported(board, Cell{column, 4}));
    }
}

void BoardTest::clearKeepsFloor()
{
    // The qualification is needed because the variable being declared already hides the function
    // of the same name. The literals join into 42 characters with no line breaks, a form accepted
    // as well as rows ended by newlines.
    Board board = dropline::board("......."
                                  "......."
                                  "......."
                                  "...R..."
                                  "..YY..."
                                  "RYRYRYR");
    board.clear();
    QCOMPARE(board, Board{});
    // The floor under the tallest stack is read directly, so the test does not rest on what the
    // comparison covers.
    QCOMPARE(board.at(3, 6), std::int16_t{1});
    QCOMPARE(board.at(3, 7), std::int16_t{1});
}

// clang-format off
// Four cells' sum is red + 10 * yellow: each count reads back from the sum alone.
void BoardTest::sumRuleTellsColours_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("sum");
    QTest::newRow("four red") << "RRRR" << 4;
    QTest::newRow("four yellow") << "YYYY" << 40;
    QTest::newRow("three red and a yellow match no target") << "RRRY" << 13;
    QTest::newRow("three yellow and a gap") << "YY.Y" << 30;
    QTest::newRow("two red") << "R..R" << 2;
    // One red and two yellow: 1 + 10 + 10 + 0 = 21.
    QTest::newRow("mixed") << "RYY." << 21;
}
// clang-format on

void BoardTest::sumRuleTellsColours()
{
    QFETCH(QString, row);
    QFETCH(int, sum);
    // The row under test goes at the bottom, where gaps and counters alike rest on the floor;
    // higher up, its counters would hang over empty cells and the picture would be malformed.
    const QString picture = QStringLiteral(".......\n"
                                           ".......\n"
                                           ".......\n"
                                           ".......\n"
                                           ".......\n") +
                            row + QStringLiteral("...");
    const Board board = dropline::board(picture);
    QCOMPARE(windowSum(board, Cell{0, 5}, horizontal), sum);
    // A window holds at most four reds, so the units digit never carries into the tens.
    QCOMPARE(sum % 10, int(row.count(QLatin1Char('R'))));
    QCOMPARE(sum / 10, int(row.count(QLatin1Char('Y'))));
}

// clang-format off
void BoardTest::landingrow_data()
{
    // The text runs from the top cell down, so a character's index is its row: "....RY" fills rows
    // 4 and 5 and leaves 3 as the landing row.
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("empty column lands on the bottom") << "......" << 5;
    QTest::newRow("two counters: row 3") << "....RY" << 3;
    QTest::newRow("one free cell on top") << ".RYRYR" << 0;
    QTest::newRow("full column has none") << "RYRYRY" << -1;
}
// clang-format on

void BoardTest::landingrow()
{
    QFETCH(QString, column);
    QFETCH(int, row);
    QString picture;
    for (QChar cell : column)
        picture += QStringLiteral("...") + cell + QStringLiteral("...\n");
    const Board board = dropline::board(picture);
    const std::optional<int> landing = dropline::landingrow(board, 3);
    // No landing row comes back as an empty optional, which -1 stands for in the table.
    QCOMPARE(landing.value_or(-1), row);
    QCOMPARE(columnFull(board, 3), row < 0);
}

void BoardTest::fullness()
{
    const Board board = dropline::board("RYRYRY."
                                        "RYRYRYR"
                                        "YRYRYRY"
                                        "RYRYRYR"
                                        "YRYRYRY"
                                        "RYRYRYR");
    QVERIFY(!boardFull(board));
    // 41 cells are filled; the only gap is the top of the last column.
    Board full = board;
    full.set(6, 0, yellow);
    QVERIFY(boardFull(full));
}

void BoardTest::textRoundTrip()
{
    const char *picture = ".......\n"
                          ".......\n"
                          "..R....\n"
                          "..Y....\n"
                          ".YR..R.\n"
                          "RYY.YRY";
    const Board board = dropline::board(QString::fromLatin1(picture));
    QCOMPARE(board.at(2, 2), red);
    QCOMPARE(board.at(1, 4), yellow);
    QCOMPARE(board.at(3, 5), empty);
    QCOMPARE(QString::fromStdString(toText(board)), QString::fromLatin1(picture));

    DangerMap danger;
    danger.mark(0, 4);
    danger.mark(6, 0);
    QCOMPARE(dangerFromText(toText(danger)), std::optional<DangerMap>(danger));
    // Column comes first in mark: (0, 4) shows as the first character of row 4, and (6, 0) leaves
    // that row alone.
    QCOMPARE(QString::fromStdString(rowText(danger, 4)), QStringLiteral("1000000"));
}

// clang-format off
void BoardTest::malformedText_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("a counter over an empty cell")
        << ".......\n" ".......\n" ".......\n" ".......\n" "...R...\n" ".......";
    QTest::newRow("five rows") << ".......\n" ".......\n" ".......\n" ".......\n" ".......";
    QTest::newRow("a short row") << ".......\n" ".......\n" ".......\n" "......\n" ".......\n" ".......";
    QTest::newRow("an unknown character") << ".......\n" ".......\n" ".......\n" ".......\n" ".......\n" "...X...";
}
// clang-format on

void BoardTest::malformedText()
{
    QFETCH(QString, picture);
    QVERIFY(!boardFromText(picture.toStdString()));
}

// The line check must see each of the 69 runs of four exactly once, and never the floor.
void BoardTest::lineScansCoverEveryRunOnce()
{
    int windows = 0;
    QSet<QString> seen;
    for (const Scan &scan : lineScans) {
        windows += anchorCount(scan);
        forEachAnchor(scan, [&](Cell anchor) {
            QStringList cells;
            for (Step step : scan.window) {
                const Cell cell = offset(anchor, step);
                // QVERIFY cannot be used in this lambda, as it returns no value on failure, so a
                // stray window aborts the program.
                if (cell.column < 0 || cell.column >= columns || cell.row < 0 || cell.row >= rows)
                    qFatal("window leaves the playing cells");
                cells << QStringLiteral("%1,%2").arg(cell.column).arg(cell.row);
            }
            // Sorting gives a run the same key whichever end it is walked from, so a run scanned
            // twice would leave fewer than 69 keys.
            cells.sort();
            seen.insert(cells.join(QLatin1Char(' ')));
            return false;
        });
    }
    // Four starting columns in six rows make 24, seven columns with three starting rows make 21,
    // and each diagonal has 4 x 3 = 12.
    QCOMPARE(anchorCount(lineScans[0]), 24);
    QCOMPARE(anchorCount(lineScans[1]), 21);
    QCOMPARE(anchorCount(lineScans[2]), 12);
    QCOMPARE(anchorCount(lineScans[3]), 12);
    QCOMPARE(windows, 69);
    QCOMPARE(seen.size(), 69);
}

QTEST_APPLESS_MAIN(BoardTest)
#include "test_board.moc"
