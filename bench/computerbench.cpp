// The computer's whole turn at each level over early, middle and late positions; the lookups of
// the tactic chain alone, without placing a counter or the line check; and the line check itself.
// Every iteration restores the position first (a copy of the game state, some 200 bytes), so the
// figures include that copy. "allocations" is heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string_view>

#include "allocationcounter.h"
#include "game/checkfour.h"
#include "game/gamestate.h"
#include "game/match.h"
#include "opponent/computer.h"
#include "opponent/danger.h"
#include "opponent/fallback.h"
#include "opponent/findthree.h"
#include "opponent/gaps.h"
#include "opponent/pairs.h"
#include "opponent/randomsource.h"
#include "testing/boardtext.h"

namespace {

using namespace dropline;

struct Position {
    std::string_view name;
    std::string_view board;
};

// Yellow to have just moved. The middle and late positions give no tactic a cell, so the turn runs
// the whole chain and ends in the fallback move: the longest road through a turn.
constexpr std::array<Position, 3> positions{{
    {"early", ".......\n"
              ".......\n"
              ".......\n"
              ".......\n"
              ".......\n"
              "...Y..."},
    {"middle", ".......\n"
               ".......\n"
               "....Y.Y\n"
               "...RR.R\n"
               "Y..YR.Y\n"
               "R..YR.Y"},
    {"late", "..Y....\n"
             "..RYRY.\n"
             "R.RRRY.\n"
             "Y.YYYRY\n"
             "Y.RRYYR\n"
             "RRYRRYY"},
}};

// The position the benchmark's argument names, labelled in the output.
Board namedPosition(benchmark::State &run)
{
    const Position &position = positions[static_cast<std::size_t>(run.range(0))];
    run.SetLabel(std::string(position.name));
    return *boardFromText(position.board);
}

GameState startingState(benchmark::State &run)
{
    GameState state;
    chooseOnePlayer(state);
    state.board = namedPosition(run);
    return state;
}

void reportAllocations(benchmark::State &run, std::uint64_t before)
{
    run.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// Times step(state) on the position the argument names, restored before every iteration.
template <typename Act> void fromPosition(benchmark::State &run, Act &&step)
{
    const GameState start = startingState(run);
    GameState state = start;
    const std::uint64_t before = allocationCount();
    for (auto _ : run) {
        state = start;
        step(state);
        benchmark::DoNotOptimize(state);
    }
    reportAllocations(run, before);
}

void computerTurn(benchmark::State &run, Level level)
{
    const ChosenLevel chosen(level);
    SeededRandom random(12345);
    Computer computer(chosen, random);
    fromPosition(run, [&](GameState &state) { computer.computerTurn(state); });
}

void BM_ComputerTurnEasy(benchmark::State &run)
{
    computerTurn(run, Level::easy);
}
void BM_ComputerTurnMedium(benchmark::State &run)
{
    computerTurn(run, Level::medium);
}
void BM_ComputerTurnDifficult(benchmark::State &run)
{
    computerTurn(run, Level::difficult);
}

// What a Difficult turn looks at on its way to the fallback, without acting on it.
void BM_TacticChainLookups(benchmark::State &run)
{
    fromPosition(run, [](GameState &state) {
        benchmark::DoNotOptimize(findthree(state.board, 3));
        benchmark::DoNotOptimize(findthree(state.board, 30));
        markdanger(state.board, state.danger);
        benchmark::DoNotOptimize(findpair(state.board, state.danger, 2));
        benchmark::DoNotOptimize(findpair(state.board, state.danger, 20));
        benchmark::DoNotOptimize(findsplit(state.board, state.danger, 2));
        benchmark::DoNotOptimize(findsplit(state.board, state.danger, 20));
        benchmark::DoNotOptimize(findgap(state.board, state.danger, 1));
        benchmark::DoNotOptimize(findgap(state.board, state.danger, 10));
        benchmark::DoNotOptimize(centermove(state.board, state.danger));
    });
}

void BM_Checkfour(benchmark::State &run)
{
    fromPosition(run, [](GameState &state) { checkfour(state, 4); });
}

void BM_Findline(benchmark::State &run)
{
    const Board board = namedPosition(run);
    const std::uint64_t before = allocationCount();
    for (auto _ : run) {
        benchmark::DoNotOptimize(findLine(board, 40));
        benchmark::ClobberMemory();
    }
    reportAllocations(run, before);
}

BENCHMARK(BM_ComputerTurnEasy)->DenseRange(0, 2);
BENCHMARK(BM_ComputerTurnMedium)->DenseRange(0, 2);
BENCHMARK(BM_ComputerTurnDifficult)->DenseRange(0, 2);
BENCHMARK(BM_TacticChainLookups)->DenseRange(0, 2);
BENCHMARK(BM_Checkfour)->DenseRange(0, 2);
BENCHMARK(BM_Findline)->DenseRange(0, 2);

} // namespace
