/*
 * Plays random sittings through the game and checks each operation as it is made. run() draws an
 * operation, copies the state, performs it and hands both states and the computer's trace to the
 * checker; only an operation that passes reaches tally(), which adds it to the coverage. Each
 * sitting builds its own state, checker, generator and recorder, seeded from the run's seed and
 * the number of its first game. The first violation ends the run with a script of the sitting so
 * far.
 */
#include "session.h"

#include <random>

#include "game/operation.h"
#include "generator.h"
#include "invariants.h"
#include "model/plainrules.h"
#include "recordingrandom.h"
#include "script.h"
#include "turntrace.h"

namespace dropline::selfplay {

namespace {

constexpr int longestSitting = 8; // games

void tally(const PlayedOperation &played, const Trace &trace, Coverage &coverage)
{
    const GameState &before = played.before;
    const GameState &after = played.after;
    ++coverage.operations;
    const Operation::Kind kind = played.operation.kind;
    if (kind == Operation::Kind::chooseOnePlayer || kind == Operation::Kind::chooseTwoPlayer) {
        const Mode mode = modeChosen(kind);
        // Choosing two-player while one-player is in force adds to modeItems[1][1]; choosing it
        // when already in force adds to modeItems[1][0].
        ++coverage.modeItems[mode == Mode::oneplayer ? 0 : 1][before.mode == mode ? 0 : 1];
        return;
    }
    if (kind != Operation::Kind::column)
        return;
    if (played.input == Input::refused) {
        ++(before.gameon == 'n' ? coverage.refusedAfter : coverage.refusedFull);
        return;
    }
    if (trace.turnRan && trace.choice) {
        ++coverage.turns[static_cast<int>(played.level)];
        ++coverage.chosenBy[static_cast<int>(trace.choice->tactic)];
        // Judged on the board and map copied at the moment of choice, because the state has moved
        // on by the end of the operation.
        if (trace.choice->tactic == Tactic::randommove &&
            !model::unmarkedLandingLeft(trace.choice->board, trace.choice->danger))
            ++coverage.marksIgnored;
        if (trace.marked && *trace.marked != DangerMap{} && after.danger == DangerMap{})
            ++coverage.mapsCleared;
    }
    if (before.gameon != 'n' && after.gameon == 'n') {
        const Tallies &a = after.tallies, &b = before.tallies;
        // The result is read from which tallies grew during this operation, so totals left by
        // earlier games don't count.
        const std::array<bool, 5> counted{a.redtally > b.redtally, a.yellowtally > b.yellowtally,
                                          a.comptally > b.comptally, a.playertally > b.playertally,
                                          a.drawtally > b.drawtally};
        for (std::size_t result = 0; result < counted.size(); ++result)
            coverage.results[result] += counted[result];
        if (counted[4])
            ++coverage.draws[oneplayer(after) ? 0 : 1];
    }
}

std::string operationName(const Operation &operation)
{
    switch (operation.kind) {
    case Operation::Kind::column:
        return "column " + std::to_string(operation.column);
    case Operation::Kind::newgame:
        return "New Game";
    case Operation::Kind::switchMode:
        return "mode switch";
    case Operation::Kind::reset:
        return "Reset";
    case Operation::Kind::level:
        return "level " + levelName(operation.level);
    case Operation::Kind::chooseOnePlayer:
        return "1 Player";
    case Operation::Kind::chooseTwoPlayer:
        return "2 Player";
    }
    return {};
}

} // namespace

std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t number)
{
    // splitmix64's finaliser: neighbouring numbers give unrelated seeds.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + number + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::optional<Failure> run(const RunOptions &options, Coverage &coverage)
{
    int endingsSeen = 0; // across sittings, for the test-only miscount
    long game = 0;
    while (game < options.games) {
        const long firstGame = game;
        std::mt19937_64 engine(mixSeed(options.seed, static_cast<std::uint64_t>(firstGame)));
        OperationGenerator generator(engine);
        // Capped by what the run has left: with 10 games asked for, 7 played and 6 drawn here, the
        // sitting gets 3.
        const long gamesHere =
            std::min<long>(std::uniform_int_distribution<long>(1, longestSitting)(engine), options.games - game);

        SeededRandom seeded;
        RandomSource &source = options.source ? *options.source : seeded;
        RecordingRandom random(source);
        const Level startLevel = generator.startLevel();
        ChosenLevel chosen(startLevel);
        TracingComputer computer(chosen, random);
        GameState state;
        Checker checker;
        // The checker counts endings from the sitting's start, so the run-wide number is reduced
        // by those already seen: the 5th ending, after 3, becomes this checker's 2nd.
        if (options.miscount > endingsSeen)
            checker.miscount(options.miscount - endingsSeen);
        std::vector<Operation> operations;
        std::vector<GameState> states;

        // Reseeded at every game's start, as the program reseeds now and then.
        const auto startGame = [&] {
            // Reads `game` by reference, so the counter must be advanced before the call.
            seeded.seed(static_cast<std::uint32_t>(mixSeed(options.seed, static_cast<std::uint64_t>(game))));
            generator.newGame();
            ++coverage.games;
        };
        startGame();
        ++coverage.sittings;
        long gamesStarted = 1;
        for (;;) {
            const Operation operation = generator.next(state);
            const bool newGame = startsGame(operation, state);
            // The operation that would open one game too many is dropped unplayed, so the
            // sitting's last game stays as it stands, finished or not.
            if (newGame && gamesStarted == gamesHere)
                break;
            if (newGame) {
                ++game;
                ++gamesStarted;
                startGame();
            }

            const GameState before = state;
            // Clears the last turn's trace, or an operation without a computer turn would be
            // checked against an old one.
            computer.forget();
            Input input = Input::accepted;
            std::optional<Violation> violation;
            try {
                input = perform(state, operation, computer, chosen).input;
            } catch (const RecordingRandom::TurnTooLong &) {
                // The throw cuts the turn short, so this violation stands in for the checker's
                // verdict, which is skipped below.
                violation =
                    Violation{"turn bound", "the computer's turn drew " + std::to_string(RecordingRandom::turnBound) +
                                                " numbers without ending"};
            }
            // Recorded before the check so that a failing script ends with the operation that
            // failed.
            operations.push_back(operation);
            if (options.keepStates)
                states.push_back(state);

            const PlayedOperation played{before, operation, input, chosen.level(), state, computer.trace};
            if (!violation)
                violation = checker.check(played);
            if (violation) {
                Failure failure;
                failure.script = scriptLine(startLevel, random.drawn(), operations);
                // Operations are numbered from 0, hence the size less one.
                failure.message = "game " + std::to_string(game) + " (seed " + std::to_string(options.seed) + "), op " +
                                  std::to_string(operations.size() - 1) + " (" + operationName(operation) +
                                  "): " + violation->invariant + ": " + violation->detail;
                failure.state = state;
                failure.states = std::move(states);
                return failure;
            }
            tally(played, computer.trace, coverage);
            if (operation.kind == Operation::Kind::column && before.gameon != 'n' && state.gameon == 'n')
                ++endingsSeen;
        }
        // Counts the sitting's last game, since the loop advances only when another one starts:
        // from game 7, three games step to 8 and 9 inside and to 10 here.
        ++game;
    }
    return std::nullopt;
}

} // namespace dropline::selfplay
