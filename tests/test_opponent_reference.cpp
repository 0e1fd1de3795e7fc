// The computer's turn against the plain model of the same rules (model/plaincomputer.h), written
// the long way with loops and window indices instead of the tables, over thousands of random games
// at every level (and with the level changed in mid-game). Any difference in a chosen cell, a
// danger flag, moved, movecol or moverow, a result or the number of random draws is reported with
// the position.

#include <QTest>

#include <array>
#include <string>

#include "game/checkfour.h"
#include "game/gamestate.h"
#include "game/match.h"
#include "game/moves.h"
#include "model/plaincomputer.h"
#include "model/plaingame.h"
#include "opponent/computer.h"
#include "opponent/danger.h"
#include "opponent/fallback.h"
#include "opponent/findthree.h"
#include "opponent/gaps.h"
#include "opponent/pairs.h"
#include "support/opponentfixtures.h"
#include "testing/boardtext.h"
#include "testing/statetext.h"

using namespace dropline;

namespace {

// Counts the draws of a seeded source, so that two players of the same game see the same numbers.
class CountingRandom final : public RandomSource
{
public:
    explicit CountingRandom(std::uint32_t seed) : source(seed) {}
    double next() override
    {
        ++used;
        return source.next();
    }
    SeededRandom source;
    long used = 0;
};

// The cell a model tactic played on its own copy of the position, if it played.
template <typename Tactic> std::optional<Cell> modelChoice(const GameState &position, Tactic tactic)
{
    GameState copy = position;
    copy.moved = '?';
    model::PlainComputer turn(copy, Level::difficult); // findgap 10 ends in centermove here
    tactic(turn);
    if (copy.moved != 'y')
        return std::nullopt;
    return Cell{copy.movecol, copy.moverow};
}

// A position with the counters stacked from the bottom of each column and flags wherever play can
// leave them: on counters and on landing cells, never on an empty cell above a landing cell.
void randomPosition(SeededRandom &random, GameState &state)
{
    state.board.clear();
    state.danger.clear();
    const int fill = static_cast<int>(random.next() * 43);
    for (int counter = 0; counter < fill; ++counter) {
        const int column = static_cast<int>(random.next() * columns);
        if (const auto row = landingrow(state.board, column))
            state.board.set(column, *row, random.next() < 0.5 ? red : yellow);
    }
    const double markChance = random.next() * 0.3;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            if (random.next() < markChance &&
                (state.board.occupied(column, row) || row == landingrow(state.board, column)))
                state.danger.mark(column, row);
}

// Calls check(trial, state, where) on 20,000 positions drawn from the seed, where showing the
// position in a failure message, and stops at the first failure.
template <typename Check> void onRandomPositions(std::uint32_t seed, Check check)
{
    SeededRandom random(seed);
    for (int trial = 0; trial < 20000 && !QTest::currentTestFailed(); ++trial) {
        GameState state;
        randomPosition(random, state);
        check(trial, state, QString::fromStdString("\n" + toText(state.board) + "\n\n" + toText(state.danger)));
    }
}

// The first sub-pattern in scan order that matches, found the plain way: every scan of the tactic
// walked anchor by anchor, every sub-pattern placed and matched as the landing index does.
template <const auto &scans, auto place, typename Match> std::optional<Cell> walkTables(Match match)
{
    for (const auto &scan : scans) {
        std::optional<Cell> found;
        if (forEachPattern(scan, [&](Cell anchor, const auto &pattern) {
                Place played = 0;
                if (!match(place(pattern, anchor), played))
                    return false;
                found = cellOf(played);
                return true;
            }))
            return found;
    }
    return std::nullopt;
}

// Level plans: a fixed level, or a new level drawn before every computer turn.
enum class Plan { easy, medium, difficult, changing };

} // namespace

Q_DECLARE_METATYPE(Plan)

class OpponentReferenceTest : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithPlainModel_data();
    void agreesWithPlainModel();
    void tacticsAgreeOnRandomPositions();
    void landingIndexAgreesWithTableWalk();
};

void OpponentReferenceTest::agreesWithPlainModel_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("games");
    QTest::newRow("easy") << Plan::easy << 1000;
    QTest::newRow("medium") << Plan::medium << 3000;
    QTest::newRow("difficult") << Plan::difficult << 3000;
    QTest::newRow("level changed between turns") << Plan::changing << 3000;
}

void OpponentReferenceTest::agreesWithPlainModel()
{
    QFETCH(Plan, plan);
    QFETCH(int, games);
    SeededRandom human(20240601u + static_cast<std::uint32_t>(plan));
    long turns = 0;
    for (int game = 0; game < games; ++game) {
        GameState state;
        chooseOnePlayer(state);
        const std::uint32_t seed = 1000u * static_cast<std::uint32_t>(plan) + static_cast<std::uint32_t>(game);
        CountingRandom random(seed);
        CountingRandom modelRandom(seed);
        ScriptedLevels scripted({Level::medium});
        Computer computer(scripted, random);

        while (state.gameon != 'n') {
            int column = static_cast<int>(human.next() * columns);
            while (columnFull(state.board, column))
                column = (column + 1) % columns;
            Level level = plan == Plan::easy        ? Level::easy
                          : plan == Plan::medium    ? Level::medium
                          : plan == Plan::difficult ? Level::difficult
                                                    : static_cast<Level>(static_cast<int>(human.next() * levelCount));
            scripted.levels = {level};

            // The human's counter, then the model's turn on the same position.
            state.board.set(column, *landingrow(state.board, column), yellow);
            checkfour(state, 40);
            const std::string position = toText(state.board) + "\n\n" + toText(state.danger);
            GameState expected = state;
            computer.computerTurn(state);
            model::PlainComputer(expected, level, &modelRandom).computerTurn();
            ++turns;

            std::string differs = differences(state, expected);
            if (random.used != modelRandom.used)
                differs += (differs.empty() ? "" : ", ") + std::string("the number of draws");
            if (!differs.empty())
                QFAIL(qPrintable(QString::fromStdString(
                    "game " + std::to_string(game) + ", after the human's counter in column " + std::to_string(column) +
                    ":\n" + position + "\ndiffers in: " + differs + "\nboard now:\n" + toText(state.board) +
                    "\nthe model's:\n" + toText(expected.board))));
        }
    }
    QVERIFY(turns > games * 5);
}

void OpponentReferenceTest::tacticsAgreeOnRandomPositions()
{
    using model::PlainComputer;
    int found = 0;
    onRandomPositions(77u, [&](int trial, const GameState &state, const QString &where) {
        const Board &board = state.board;
        const DangerMap &danger = state.danger;

        for (std::int16_t target : {3, 30}) {
            const auto cell = findthree(board, target);
            QVERIFY2(cell == modelChoice(state, [&](PlainComputer &m) { m.findthree(target); }), qPrintable(where));
            found += cell.has_value();
        }
        for (std::int16_t target : {2, 20}) {
            QVERIFY2(findpair(board, danger, target) ==
                         modelChoice(state, [&](PlainComputer &m) { m.findpair(target); }),
                     qPrintable(where));
            QVERIFY2(findsplit(board, danger, target) ==
                         modelChoice(state, [&](PlainComputer &m) { m.findsplit(target); }),
                     qPrintable(where));
        }
        for (std::int16_t target : {1, 10}) {
            QVERIFY2(findgap(board, danger, target) == modelChoice(state, [&](PlainComputer &m) { m.findgap(target); }),
                     qPrintable(where));
        }

        DangerMap marked = danger;
        markdanger(board, marked);
        GameState modelMarked = state;
        PlainComputer(modelMarked, Level::difficult).markdanger();
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
                QVERIFY2(marked.marked(column, row) == modelMarked.danger.marked(column, row), qPrintable(where));

        if (!boardFull(board)) {
            GameState center = state;
            center.movecol = -1;
            PlainComputer(center, Level::difficult).centermove();
            std::optional<Cell> modelCenter;
            if (center.movecol >= 0)
                modelCenter = Cell{center.movecol, center.moverow};
            QVERIFY2(centermove(board, danger) == modelCenter, qPrintable(where));

            const std::uint32_t seed = static_cast<std::uint32_t>(trial);
            CountingRandom draws(seed), modelDraws(seed);
            GameState chance = state;
            const auto modelCell = PlainComputer(chance, Level::medium, &modelDraws).randommove();
            QVERIFY2(randommove(board, danger, draws) == modelCell, qPrintable(where));
            QCOMPARE(draws.used, modelDraws.used);
        }
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(found > 1000);
}

// The landing index against a walk of the same tables, over positions of every fill with flags
// anywhere: the same cell for every tactic and target, and the same marks.
void OpponentReferenceTest::landingIndexAgreesWithTableWalk()
{
    int found = 0;
    onRandomPositions(4242u, [&](int, const GameState &state, const QString &where) {
        const Board &board = state.board;
        const DangerMap &danger = state.danger;

        for (std::int16_t target : {3, 30}) {
            const auto walked = walkTables<threeScans, placeThree>([&](const PlacedThree &pattern, Place &played) {
                return threeMatches(board, target, pattern, played);
            });
            QVERIFY2(findthree(board, target) == walked, qPrintable(where));
            found += walked.has_value();
        }
        for (std::int16_t target : {2, 20}) {
            const auto pairMatch = [&](const PlacedPair &pattern, Place &played) {
                return pairMatches(board, danger, target, pattern, played);
            };
            const auto pair = walkTables<pairScans, placePair>(pairMatch);
            const auto split = walkTables<splitScans, placePair>(pairMatch);
            QVERIFY2(findpair(board, danger, target) == pair, qPrintable(where));
            QVERIFY2(findsplit(board, danger, target) == split, qPrintable(where));
            found += pair.has_value() + split.has_value();
        }
        for (std::int16_t target : {1, 10}) {
            const auto walked = walkTables<gapScans, placeGap>([&](const PlacedGap &pattern, Place &played) {
                return gapMatches(board, danger, target, pattern, played);
            });
            QVERIFY2(findgap(board, danger, target) == walked, qPrintable(where));
            found += walked.has_value();
        }

        DangerMap indexed = danger, walked = danger;
        markThreats(board, indexed);
        for (const auto &scan : dangerScans)
            forEachPattern(scan, [&](Cell anchor, const DangerPattern &pattern) {
                const PlacedDanger placed = placeDanger(pattern, anchor);
                if (dangerMatches(board, placed))
                    walked.mark(cellOf(placed.landing));
                return false;
            });
        QCOMPARE(indexed, walked);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(found > 5000);
}

QTEST_APPLESS_MAIN(OpponentReferenceTest)
#include "test_opponent_reference.moc"
