// The self-play checker: each of its checks rejects a state broken in the one way it guards
// against, while the same operation played for real passes; a failure's script replays through
// dropline-replay to the very states the checker saw; a runaway computer turn fails loudly; and
// the greedy player of the strength table wins and blocks as it should.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <bit>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "commandline.h"
#include "game/match.h"
#include "game/moves.h"
#include "generator.h"
#include "invariants.h"
#include "model/plainrules.h"
#include "recordingrandom.h"
#include "session.h"
#include "support/boardprinting.h"
#include "support/toolrun.h"
#include "testing/boardtext.h"
#include "testing/movestring.h"
#include "tools/replay/scriptnames.h"
#include "tools/replay/stateline.h"
#include "turntrace.h"

using namespace dropline;
using namespace dropline::selfplay;
using dropline::model::counters;

namespace {

// How a row breaks the state or the trace that an operation really produced.
enum class Fault {
    strayValue,      // the new counter's cell holds 5
    floorHole,       // a floor cell holds 0
    floatingCounter, // a counter hangs over an empty cell in the last column
    extraCounter,    // one counter more on the first open landing cell: red, or the mover's colour
    redMissing,      // the computer's counter is gone
    colourSwapped,   // the new counter has the other colour
    gameGoesOn,      // the game is open again although the move ended it
    gameEndsEarly,   // the game is closed although the move did not end it
    wrongResult,     // the result reads "Draw!"
    indicatorShown,  // the turn indicator is still shown at the end
    tallyMissed,     // the game's result is not counted
    tallyExtra,      // a draw is counted with no game ended
    turnKept,        // the turn does not pass
    flagOfTwo,       // a danger flag holds 2
    flagOffLanding,  // the marking step set a flag on the bottom-left cell, which holds a counter
    choiceMarked,    // the cell the computer chose was marked when it chose it
    choiceElsewhere, // the computer's counter is not where the turn says it chose
    movedWrong,      // moved holds the other answer
    choiceForgotten, // movecol and moverow keep the old cell after a tactic chose
    counterKept,     // a counter survives the command
    boardTouched,    // the command drops a counter into the first column
    tallyKept,       // a tally survives the command
};

using RawBoard = std::array<std::int16_t, columns * boardRows>;
using RawFlags = std::array<std::int8_t, columns * rows>;

// Writes a value no playing rule can write: through the board's storage, as a memory fault would.
void poke(Board &board, Cell cell, std::int16_t value)
{
    auto raw = std::bit_cast<RawBoard>(board);
    raw[placeOf(cell)] = value;
    board = std::bit_cast<Board>(raw);
}

Cell firstLanding(const Board &board)
{
    for (int column = 0; column < columns; ++column)
        if (const auto row = landingrow(board, column))
            return {column, *row};
    qFatal("no landing cell left");
}

void breakStep(Fault fault, const GameState &before, Cell placed, GameState &after, Trace &trace)
{
    switch (fault) {
    case Fault::strayValue:
        poke(after.board, placed, 5);
        break;
    case Fault::floorHole:
        poke(after.board, {2, 7}, 0);
        break;
    case Fault::floatingCounter:
        after.board.set(6, 2, red);
        break;
    case Fault::extraCounter:
        after.board.set(firstLanding(after.board), oneplayer(before) ? red : after.board.at(placed));
        break;
    case Fault::redMissing:
        after.board.set(trace.choice->cell, empty);
        break;
    case Fault::colourSwapped:
        after.board.set(placed, after.board.at(placed) == red ? yellow : red);
        break;
    case Fault::gameGoesOn:
        after.gameon = 'y';
        after.currentShown = true;
        after.whowonShown = false;
        after.tallies = before.tallies;
        break;
    case Fault::gameEndsEarly:
        after.gameon = 'n';
        break;
    case Fault::wrongResult:
        after.whowon = "Draw!";
        break;
    case Fault::indicatorShown:
        after.currentShown = true;
        break;
    case Fault::tallyMissed:
        after.tallies = before.tallies;
        break;
    case Fault::tallyExtra:
        ++after.tallies.drawtally;
        break;
    case Fault::turnKept:
        after.turn = before.turn;
        break;
    case Fault::flagOfTwo: {
        auto raw = std::bit_cast<RawFlags>(after.danger);
        raw[0] = 2;
        after.danger = std::bit_cast<DangerMap>(raw);
        break;
    }
    case Fault::flagOffLanding:
        trace.marked->mark(0, 5);
        after.danger.mark(0, 5);
        break;
    case Fault::choiceMarked:
        trace.choice->danger.mark(trace.choice->cell);
        break;
    case Fault::choiceElsewhere:
        trace.choice->cell = firstLanding(after.board);
        break;
    case Fault::movedWrong:
        after.moved = after.moved == 'y' ? 'n' : 'y';
        break;
    case Fault::choiceForgotten:
        after.movecol = before.movecol;
        after.moverow = before.moverow;
        break;
    case Fault::counterKept:
        after.board.set(0, 5, yellow);
        break;
    case Fault::boardTouched:
        after.board.set(0, *landingrow(after.board, 0), yellow);
        break;
    case Fault::tallyKept:
        after.tallies.yellowtally = 1;
        break;
    }
}

// A row's operation: a column input as its key ("2"), any other by the name a replay script gives
// it ("new").
Operation operationOf(const QString &text)
{
    Operation operation;
    if (text.size() == 1) {
        operation.kind = Operation::Kind::column;
        operation.column = columnOfKey(text.front().toLatin1());
        return operation;
    }
    for (const replay::OperationName &entry : replay::operationNames)
        if (text == QLatin1String(entry.name.data(), qsizetype(entry.name.size()))) {
            operation.kind = entry.kind;
            return operation;
        }
    qFatal("unknown operation in a test row: %s", qPrintable(text));
}

QString invariantOf(const std::optional<Violation> &violation)
{
    return violation ? QString::fromStdString(violation->invariant + ": " + violation->detail) : QString();
}

// The replay tool, given the script.
LinesRun runReplay(const QByteArray &script)
{
    return runForLines(QStringLiteral(DROPLINE_REPLAY), {}, script + '\n', 60);
}

// Always gives 0.95, column 9, which a random move draws again and again.
class StuckRandom final : public RandomSource
{
public:
    double next() override { return 0.95; }
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class SelfplayTest : public QObject
{
    Q_OBJECT

private slots:
    void rejectsBrokenState_data();
    void rejectsBrokenState();
    void failureReplaysToSameStates_data();
    void failureReplaysToSameStates();
    void toolReportsFirstFailure();
    void runawayTurnFailsLoudly();
    void greedyPlayerWinsThenBlocks_data();
    void greedyPlayerWinsThenBlocks();
};

// clang-format off
void SelfplayTest::rejectsBrokenState_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("invariant");

    // Yellow completes the bottom row with the key "4", column 3.
    const QString yellowWins = boardText("......."
                                         "......."
                                         "......."
                                         "......."
                                         "R......"
                                         "YYY.RR.");
    // Nothing on the board speaks for any tactic: Difficult falls back on column 3.
    const QString quiet = boardText("......."
                                    "......."
                                    "......."
                                    "......."
                                    "......."
                                    "Y.....R");
    // Column 0, the key "1", is full.
    const QString fullColumn = boardText("R......"
                                         "Y......"
                                         "R......"
                                         "Y......"
                                         "R......"
                                         "Y......");
    const Mode one = Mode::oneplayer, two = Mode::twoplayer;

    QTest::newRow("a stray value in a cell")
        << one << Level::difficult << quiet << "2" << Fault::strayValue << "cells";
    QTest::newRow("a hole in the floor") << two << Level::medium << quiet << "2" << Fault::floorHole << "floor";
    QTest::newRow("a floating counter")
        << two << Level::medium << quiet << "2" << Fault::floatingCounter << "gravity";
    QTest::newRow("two counters for one two-player move")
        << two << Level::medium << quiet << "2" << Fault::extraCounter << "move";
    QTest::newRow("a two-player counter of the wrong colour")
        << two << Level::medium << quiet << "2" << Fault::colourSwapped << "move";
    QTest::newRow("no red answer to a yellow that did not end the game")
        << one << Level::difficult << quiet << "2" << Fault::redMissing << "move";
    QTest::newRow("a red answer to the yellow that won")
        << one << Level::difficult << yellowWins << "4" << Fault::extraCounter << "move";
    QTest::newRow("a refused input that counts a draw")
        << one << Level::difficult << fullColumn << "1" << Fault::tallyExtra << "refusal";
    QTest::newRow("the game goes on after four in a line")
        << two << Level::medium << yellowWins << "4" << Fault::gameGoesOn << "game end";
    QTest::newRow("the game ends with no line and room left")
        << two << Level::medium << quiet << "2" << Fault::gameEndsEarly << "game end";
    QTest::newRow("a won game reads Draw!")
        << one << Level::medium << yellowWins << "4" << Fault::wrongResult << "result display";
    QTest::newRow("the indicator stays at the end")
        << two << Level::medium << yellowWins << "4" << Fault::indicatorShown << "result display";
    QTest::newRow("a win left uncounted")
        << two << Level::medium << yellowWins << "4" << Fault::tallyMissed << "tallies";
    QTest::newRow("a draw counted mid-game")
        << one << Level::difficult << quiet << "2" << Fault::tallyExtra << "tallies";
    QTest::newRow("the turn does not pass")
        << two << Level::medium << quiet << "2" << Fault::turnKept << "turn indicator";
    QTest::newRow("a danger flag of 2")
        << one << Level::difficult << quiet << "2" << Fault::flagOfTwo << "danger values";
    QTest::newRow("a flag set under a counter")
        << one << Level::difficult << quiet << "2" << Fault::flagOffLanding << "danger marks";
    QTest::newRow("a tactic plays a marked cell")
        << one << Level::difficult << quiet << "2" << Fault::choiceMarked << "danger respected";
    QTest::newRow("the counter lands away from the chosen cell")
        << one << Level::difficult << quiet << "2" << Fault::choiceElsewhere << "computer cell";
    QTest::newRow("moved misreports the fallback")
        << one << Level::difficult << quiet << "2" << Fault::movedWrong << "moved";
    QTest::newRow("the chosen cell is not kept")
        << one << Level::difficult << quiet << "2" << Fault::choiceForgotten << "chosen cell";
    QTest::newRow("New Game leaves a counter")
        << two << Level::medium << quiet << "new" << Fault::counterKept << "New Game";
    QTest::newRow("the mode switch keeps a tally")
        << two << Level::medium << quiet << "switch" << Fault::tallyKept << "mode switch";
    QTest::newRow("Reset drops a counter")
        << one << Level::medium << quiet << "reset" << Fault::boardTouched << "Reset";
    QTest::newRow("1 Player in one-player play drops a counter")
        << one << Level::medium << quiet << "oneplayer" << Fault::boardTouched << "1 Player";
    QTest::newRow("2 Player in two-player play rewrites the hidden result")
        << two << Level::medium << quiet << "twoplayer" << Fault::wrongResult << "2 Player";
    QTest::newRow("1 Player from two players keeps a tally")
        << two << Level::medium << quiet << "oneplayer" << Fault::tallyKept << "1 Player";
    QTest::newRow("2 Player from one player leaves a counter")
        << one << Level::medium << quiet << "twoplayer" << Fault::counterKept << "2 Player";
}
// clang-format on

// The position is taken as reached by legal play, the operation is played for real and passes the
// checks; then the fault is put into its outcome and the named check, and only it, must object.
void SelfplayTest::rejectsBrokenState()
{
    QFETCH(Mode, mode);
    QFETCH(Level, level);
    QFETCH(QString, position);
    QFETCH(QString, operation);
    QFETCH(Fault, fault);
    QFETCH(QString, invariant);

    GameState before;
    if (mode == Mode::oneplayer)
        switchMode(before);
    else
        newgame(before);
    before.board = board(position);
    before.turn = counters(before.board, yellow) > counters(before.board, red) ? Colour::red : Colour::yellow;
    if (mode == Mode::oneplayer)
        before.turn = Colour::yellow;
    before.movecol = 6; // a cell no tactic chooses here, so that a forgotten choice shows
    before.moverow = 0;

    ChosenLevel chosen(level);
    SeededRandom seeded(7);
    RecordingRandom random(seeded);
    TracingComputer computer(chosen, random);
    GameState after = before;
    const Operation played = operationOf(operation);
    Cell placed{played.column, 0};
    if (played.kind == Operation::Kind::column)
        if (const auto row = landingrow(before.board, played.column))
            placed.row = *row;
    const Input input = perform(after, played, computer, chosen).input;
    Trace trace = computer.trace;

    Checker sound = Checker::resumedAt(before);
    QCOMPARE(invariantOf(sound.check({before, played, input, level, after, trace})), QString());

    breakStep(fault, before, placed, after, trace);
    Checker checker = Checker::resumedAt(before);
    const QString found = invariantOf(checker.check({before, played, input, level, after, trace}));
    QVERIFY2(found.startsWith(invariant + ": "), qPrintable("found \"" + found + "\""));
}

// clang-format off
void SelfplayTest::failureReplaysToSameStates_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("miscount");

    QTest::newRow("the first result of the run") << quint64(1) << 1;
    QTest::newRow("a result some sittings in") << quint64(7) << 9;
    QTest::newRow("a result deep in the run") << quint64(2024) << 150;
}
// clang-format on

// The checker miscounts on purpose, in a state play really reached. The script it prints must take
// dropline-replay through exactly the states the run saw, operation by operation, using every
// number the computer drew and no more.
void SelfplayTest::failureReplaysToSameStates()
{
    QFETCH(quint64, seed);
    QFETCH(int, miscount);

    RunOptions options;
    options.seed = seed;
    options.games = 2000;
    options.miscount = miscount;
    options.keepStates = true;
    Coverage coverage;
    const auto failure = run(options, coverage);
    QVERIFY(failure);
    QVERIFY2(failure->message.find(": tallies: ") != std::string::npos, failure->message.c_str());
    QVERIFY(!failure->states.empty());
    QCOMPARE(failure->states.back(), failure->state);

    const QByteArray script = QByteArray::fromStdString(failure->script);
    const QJsonObject parsed = QJsonDocument::fromJson(script).object();
    const qsizetype drawn = parsed.value(u"random").toArray().size();
    QCOMPARE(parsed.value(u"ops").toArray().size(), qsizetype(failure->states.size()));

    const LinesRun replayed = runReplay(script);
    QCOMPARE(replayed.errors, QStringList{});
    QCOMPARE(replayed.status, 0);
    QCOMPARE(replayed.output.size(), qsizetype(failure->states.size()) + 1);
    for (std::size_t index = 0; index < failure->states.size(); ++index) {
        QJsonObject line = QJsonDocument::fromJson(replayed.output.at(qsizetype(index) + 1).toUtf8()).object();
        // The beep is taken from the replay's own line: the checker judged the refusals already.
        const QJsonObject expected = replay::stateLine(failure->states[index], line.value(u"beep").toBool(),
                                                       line.value(u"random_used").toInt(), int(index));
        QCOMPARE(line, expected);
    }
    const QJsonObject last = QJsonDocument::fromJson(replayed.output.last().toUtf8()).object();
    QCOMPARE(qsizetype(last.value(u"random_used").toInt()), drawn);
}

// The command line, run in-process with the checker miscounting its fourth result: the script
// alone on standard output, one line on standard error, status 1.
void SelfplayTest::toolReportsFirstFailure()
{
    RunOptions miscounting;
    miscounting.miscount = 4;
    std::ostringstream out, err;
    const std::vector<std::string_view> arguments{"--games", "500", "--seed", "3"};
    LinesRun run;
    run.status = commandLine(arguments, out, err, miscounting);
    run.output = linesOf(QString::fromStdString(out.str()));
    run.errors = linesOf(QString::fromStdString(err.str()));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.output.size(), 1);
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors.first().startsWith(u"game ") && run.errors.first().contains(u": tallies: "),
             qPrintable(run.errors.first()));

    const LinesRun replayed = runReplay(run.output.first().toUtf8());
    QCOMPARE(replayed.errors, QStringList{});
    QCOMPARE(replayed.status, 0);
    QVERIFY(replayed.output.size() > 1);
    QVERIFY2(replayed.output.last().contains(uR"("gameon":"n")"), qPrintable(replayed.output.last()));
}

// A generator that never yields a usable column would keep a random move drawing for ever. The
// bound stops it, and the script, full of the numbers drawn, replays up to that turn and then runs
// out of numbers there, as the replay tool reports.
void SelfplayTest::runawayTurnFailsLoudly()
{
    StuckRandom stuck;
    RunOptions options;
    options.games = 500;
    options.source = &stuck;
    Coverage coverage;
    const auto failure = run(options, coverage);
    QVERIFY(failure);
    QVERIFY2(failure->message.find(": turn bound: ") != std::string::npos, failure->message.c_str());
    const QJsonObject parsed = QJsonDocument::fromJson(QByteArray::fromStdString(failure->script)).object();
    QCOMPARE(parsed.value(u"random").toArray().size(), qsizetype(RecordingRandom::turnBound));

    const LinesRun replayed = runReplay(QByteArray::fromStdString(failure->script));
    QCOMPARE(replayed.status, 3);
    QCOMPARE(replayed.errors.size(), 1);
    QVERIFY2(replayed.errors.first().contains(u"the random numbers ran out"), qPrintable(replayed.errors.first()));
}

// clang-format off
void SelfplayTest::greedyPlayerWinsThenBlocks_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("column");

    QTest::newRow("yellow completes its row") << Mode::oneplayer
        << boardText("......."
                     "......."
                     "......."
                     "......."
                     "......."
                     "YY.YRRR") << 2;
    QTest::newRow("a win goes before a block") << Mode::oneplayer
        << boardText("......."
                     "......."
                     "......."
                     "Y...R.."
                     "Y...R.."
                     "Y...R..") << 0;
    QTest::newRow("yellow blocks the red column") << Mode::oneplayer
        << boardText("......."
                     "......."
                     "......."
                     "....R.."
                     "....R.."
                     "YY..RY.") << 4;
    QTest::newRow("red to move wins before it blocks") << Mode::twoplayer
        << boardText("......."
                     "......."
                     "......."
                     "......."
                     ".RRR..Y"
                     ".YYYR.Y") << 4;
}
// clang-format on

void SelfplayTest::greedyPlayerWinsThenBlocks()
{
    QFETCH(Mode, mode);
    QFETCH(QString, position);
    QFETCH(int, column);

    GameState state;
    if (mode == Mode::oneplayer)
        switchMode(state);
    state.board = board(position);
    state.turn = mode == Mode::twoplayer && counters(state.board, yellow) > counters(state.board, red) ? Colour::red
                                                                                                       : Colour::yellow;
    std::mt19937_64 engine(5);
    SimulatedHuman greedy(SimulatedHuman::Style::greedy, engine);
    for (int trial = 0; trial < 20; ++trial)
        QCOMPARE(greedy.openColumn(state), column);
}

QTEST_GUILESS_MAIN(SelfplayTest)
#include "test_selfplay.moc"
