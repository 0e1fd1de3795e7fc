// The tactics' tables: how many windows each scan visits, and that no sub-pattern at any anchor
// reads outside the board or places a counter outside the playing rows. A slip in a transcribed
// offset or bound shows up here before it shows up as an odd move.

#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/scan.h"
#include "opponent/danger.h"
#include "opponent/findthree.h"
#include "opponent/gaps.h"
#include "opponent/pairs.h"

using namespace dropline;

namespace {

// Range check against the whole board, which extends below the playing rows. Cells that are looked
// at but never played, such as the support under a bottom-row counter, need to pass this check and
// not the stricter one in playing.
bool onBoard(Cell cell)
{
    return cell.column >= 0 && cell.column < columns && cell.row >= 0 && cell.row < boardRows;
}
// Stricter than onBoard: rows from 0 up to but not including the floor. Cells that hold or receive
// a counter must pass this one.
bool playing(Cell cell)
{
    return onBoard(cell) && cell.row < rows;
}

bool sameStep(Step a, Step b)
{
    return a.dc == b.dc && a.dr == b.dr;
}
// Rows are numbered from the top, so the cell underneath has the larger dr: the step (2, 0)
// becomes (2, 1).
Step down(Step step, int by = 1)
{
    return {step.dc, step.dr + by};
}

// Gives one count per scan in table order, so a single comparison with a literal vector checks the
// number of scans, their order and their bounds together.
template <typename Pattern> std::vector<int> windowCounts(std::span<const TacticScan<Pattern>> scans)
{
    std::vector<int> counts;
    for (const auto &scan : scans)
        counts.push_back(anchorCount(scan));
    return counts;
}

// The same idea for the sub-patterns: a pattern lost from a table or entered twice changes a count
// here even if its offsets are valid.
template <typename Pattern> std::vector<int> patternCounts(std::span<const TacticScan<Pattern>> scans)
{
    std::vector<int> counts;
    for (const auto &scan : scans)
        counts.push_back(static_cast<int>(scan.patterns.size()));
    return counts;
}

// Calls check(anchor, pattern) everywhere the tactic looks; false from check fails the test with
// the scan and anchor named.
template <typename Pattern, typename Check> void everywhere(std::span<const TacticScan<Pattern>> scans, Check check)
{
    // Tries the full product of patterns and anchors. Both ends of the column and row ranges
    // belong to the scan, hence the <= in the loops; stopping one short would leave the outermost
    // anchors, where an offset is most likely to leave the board, untested.
    for (const auto &scan : scans) {
        int index = 0;
        for (const Pattern &pattern : scan.patterns) {
            // Counted before the check, so the failure message numbers the sub-patterns from 1.
            ++index;
            for (int column = scan.firstColumn; column <= scan.lastColumn; ++column)
                for (int row = scan.firstRow; row <= scan.lastRow; ++row) {
                    const Cell anchor{column, row};
                    // QFAIL returns from this helper and not from the test slot that called it.
                    // The slots therefore have to ask currentTestFailed() afterwards before they
                    // go on.
                    if (!check(anchor, pattern))
                        QFAIL(qPrintable(QStringLiteral("%1 sub-pattern %2 at anchor (%3, %4)")
                                             .arg(QLatin1String(scan.direction.data(), scan.direction.size()))
                                             .arg(index)
                                             .arg(column)
                                             .arg(row)));
                }
        }
    }
}

// Whether all the cells lie in the playing rows, placed at the anchor.
template <std::size_t count> bool allPlaying(Cell anchor, const std::array<Step, count> &cells)
{
    return std::all_of(cells.begin(), cells.end(), [anchor](Step step) { return playing(offset(anchor, step)); });
}

// Whether the summed cells and the one other cell are the cells of the window, whatever order a
// sub-pattern names them in.
template <std::size_t count> bool coversWindow(const std::array<Step, count> &summed, Step other, const Window &window)
{
    std::vector<Step> cells(summed.begin(), summed.end());
    cells.push_back(other);
    // With equal sizes, finding each window step exactly once below leaves no room for a stray or
    // repeated cell among the pattern's own.
    if (cells.size() != window.size())
        return false;
    return std::all_of(window.begin(), window.end(), [&](Step step) {
        return std::count_if(cells.begin(), cells.end(), [&](Step cell) { return sameStep(cell, step); }) == 1;
    });
}

// The order has to match the order of the scans in the tables, since the tests pair the two by
// index. A scan out of place fails coversWindow even if its own offsets are right.
constexpr std::array<Window, 4> lineDirections{horizontal, vertical, falling, rising};
constexpr std::array<Window, 3> noVertical{horizontal, falling, rising};

} // namespace

// Each slot checks one tactic in three stages: the counts, then the bounds at all anchors, then
// the shape of the sub-patterns. The shape checks come last because they look at offsets alone and
// some of them rely on what the bounds stage established.
class OpponentTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void findthreeTables()
    {
        const std::span<const TacticScan<ThreePattern>> scans = threeScans;
        // On seven columns and six rows a line of four has 4 starting columns by 6 rows across
        // (24), 7 columns by 3 rows upright (21) and 4 by 3 on each diagonal (12).
        QCOMPARE(windowCounts(scans), (std::vector<int>{24, 21, 12, 12}));
        // Any of the four cells can be the missing one across and on the diagonals. Upright,
        // counters stack from below, so just the top cell can be missing.
        QCOMPARE(patternCounts(scans), (std::vector<int>{4, 1, 4, 4}));
        everywhere(scans, [](Cell anchor, const ThreePattern &pattern) {
            if (!allPlaying(anchor, pattern.summed) || !playing(offset(anchor, pattern.play)))
                return false;
            // Support cells may reach floor row 6, never row 7.
            return !pattern.support ||
                   (onBoard(offset(anchor, *pattern.support)) && offset(anchor, *pattern.support).row <= rows);
        });
        // A failure inside everywhere ended that helper alone; without this return the slot would
        // carry on and report further failures for the same table.
        if (QTest::currentTestFailed())
            return;
        for (std::size_t index = 0; index < scans.size(); ++index)
            for (const ThreePattern &pattern : scans[index].patterns) {
                // Three summed cells and the cell to play must make up the window for this
                // direction, so a pattern with a wrong offset fails even where it stays on the
                // board.
                QVERIFY(coversWindow(pattern.summed, pattern.play, lineDirections[index]));
                // Only the vertical window goes without a support test, the cell below being one of its three.
                if (pattern.support)
                    QVERIFY(sameStep(*pattern.support, down(pattern.play)));
                else
                    QVERIFY(scans[index].direction == "vertical");
            }
    }

    void markdangerTables()
    {
        const std::span<const TacticScan<DangerPattern>> scans = dangerScans;
        // The horizontal scan has 20 windows, not 24: 4 starting columns by 5 rows, one row fewer
        // than findthree visits.
        QCOMPARE(windowCounts(scans), (std::vector<int>{20, 12, 12}));
        QCOMPARE(patternCounts(scans), (std::vector<int>{4, 4, 4}));
        // The gap takes a counter and must lie in the playing rows. The two cells derived from it
        // by belowGap and support are held to the wider limit, as they may fall beneath the bottom
        // row.
        everywhere(scans, [](Cell anchor, const DangerPattern &pattern) {
            return allPlaying(anchor, pattern.summed) && playing(offset(anchor, pattern.gap)) &&
                   onBoard(offset(anchor, belowGap(pattern))) && onBoard(offset(anchor, support(pattern)));
        });
        if (QTest::currentTestFailed())
            return;
        for (std::size_t index = 0; index < scans.size(); ++index)
            for (const DangerPattern &pattern : scans[index].patterns) {
                QVERIFY(coversWindow(pattern.summed, pattern.gap, noVertical[index]));
            }
    }

    void findpairTables()
    {
        const std::span<const TacticScan<PairPattern>> scans = pairScans;
        QCOMPARE(windowCounts(scans), (std::vector<int>{24, 21, 12, 12}));
        // A pair can grow at either end across and on the diagonals, but an upright pair can grow
        // upwards only.
        QCOMPARE(patternCounts(scans), (std::vector<int>{2, 1, 2, 2}));
        everywhere(scans, [](Cell anchor, const PairPattern &pattern) {
            const bool inside = allPlaying(anchor, pattern.summed) && playing(offset(anchor, pattern.play));
            // Played cells lie in columns 1 to 5 (rows 1 to 3 for the vertical pair).
            const Cell play = offset(anchor, pattern.play);
            // The presence of a support cell tells the two cases apart. Keeping the play in
            // columns 1 to 5 leaves a further column beyond it on both sides: extending a pair in
            // columns 1 and 2 to column 0 would end at the edge.
            const bool played = pattern.support ? play.column >= 1 && play.column <= 5 : play.row >= 1 && play.row <= 3;
            return inside && played && (!pattern.support || onBoard(offset(anchor, *pattern.support)));
        });
        if (QTest::currentTestFailed())
            return;
        for (const auto &scan : scans)
            for (const PairPattern &pattern : scan.patterns) {
                // Two cells side by side and the next cell on in the same direction.
                const Step along{pattern.summed[1].dc - pattern.summed[0].dc,
                                 pattern.summed[1].dr - pattern.summed[0].dr};
                // The pair must be direct neighbours, and the zero step is excluded because two
                // identical cells would otherwise pass. For summed (1, 0) and (2, 0) the step is
                // (1, 0) and the play has to be (3, 0).
                QVERIFY(std::abs(along.dc) <= 1 && std::abs(along.dr) <= 1 && (along.dc != 0 || along.dr != 0));
                QVERIFY(pattern.play.dc - pattern.summed[1].dc == along.dc);
                QVERIFY(pattern.play.dr - pattern.summed[1].dr == along.dr);
                if (pattern.support)
                    QVERIFY(sameStep(*pattern.support, down(pattern.play)));
                else
                    QVERIFY(scan.direction == "vertical");
            }
    }

    void findsplitTables()
    {
        const std::span<const TacticScan<PairPattern>> scans = splitScans;
        // A split pair spans three cells, not four, which gives 5 starting columns by 6 rows
        // across (30) and 5 by 4 on each diagonal (20).
        QCOMPARE(windowCounts(scans), (std::vector<int>{30, 20, 20}));
        QCOMPARE(patternCounts(scans), (std::vector<int>{1, 1, 1}));
        everywhere(scans, [](Cell anchor, const PairPattern &pattern) {
            const Cell play = offset(anchor, pattern.play);
            // Support is mandatory here, as no upright scan exists in this table.
            return allPlaying(anchor, pattern.summed) && playing(play) && play.column >= 1 && play.column <= 5 &&
                   pattern.support && onBoard(offset(anchor, *pattern.support));
        });
        if (QTest::currentTestFailed())
            return;
        for (const auto &scan : scans)
            for (const PairPattern &pattern : scan.patterns) {
                // The cell played lies halfway between the pair.
                QCOMPARE(pattern.summed[0].dc + pattern.summed[1].dc, 2 * pattern.play.dc);
                // Comparing the sum with twice the play avoids a division that would round: steps
                // 0 and 2 give 2 = 2 * 1, while an odd sum cannot match at all.
                QCOMPARE(pattern.summed[0].dr + pattern.summed[1].dr, 2 * pattern.play.dr);
                // The dereference relies on the bounds stage, which has already rejected patterns
                // without a support cell.
                QVERIFY(sameStep(*pattern.support, down(pattern.play)));
            }
    }

    void findgapTables()
    {
        const std::span<const TacticScan<GapPattern>> scans = gapScans;
        QCOMPARE(windowCounts(scans), (std::vector<int>{24, 12, 12}));
        QCOMPARE(patternCounts(scans), (std::vector<int>{1, 1, 1}));
        everywhere(scans, [](Cell anchor, const GapPattern &pattern) {
            // Both gaps may receive a counter, so they are held to the playing rows like the ends;
            // the cells below them may be on the floor.
            return playing(offset(anchor, pattern.firstEnd)) && playing(offset(anchor, pattern.secondEnd)) &&
                   playing(offset(anchor, pattern.firstGap)) && playing(offset(anchor, pattern.secondGap)) &&
                   onBoard(offset(anchor, pattern.belowFirstGap)) && onBoard(offset(anchor, pattern.belowSecondGap));
        });
        if (QTest::currentTestFailed())
            return;
        for (std::size_t index = 0; index < scans.size(); ++index)
            for (const GapPattern &pattern : scans[index].patterns) {
                // Ends W0 and W3, gaps W1 and W2, in that order.
                const Window &window = noVertical[index];
                // Compared position by position, unlike coversWindow, because swapping an end with
                // a gap would keep the same four cells and yet change what the pattern means.
                QVERIFY(sameStep(pattern.firstEnd, window[0]));
                QVERIFY(sameStep(pattern.firstGap, window[1]));
                QVERIFY(sameStep(pattern.secondGap, window[2]));
                QVERIFY(sameStep(pattern.secondEnd, window[3]));
                QVERIFY(sameStep(pattern.belowFirstGap, down(pattern.firstGap)));
                QVERIFY(sameStep(pattern.belowSecondGap, down(pattern.secondGap)));
            }
    }
};

// Runs the slots without creating an application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(OpponentTablesTest)
#include "test_opponent_tables.moc"
