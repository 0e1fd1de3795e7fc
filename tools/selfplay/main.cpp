// dropline-selfplay: plays random games through the game core and the computer opponent and checks
// the rules of play after every operation; or, with --strength, measures how each level fares.
//
//   dropline-selfplay [--games N] [--seed S]
//   dropline-selfplay --strength [--games N] [--seed S]
//
//   --games N   games to play: 20000 by default; with --strength, games for each level and
//               opponent, 10000 by default
//   --seed S    the run's seed, a whole number (1 by default); every sitting, game and draw of the
//               computer's generator is seeded from it, so a run can be repeated exactly
//   --strength  print the table of each level against a uniform and a greedy player instead
//   --test-miscount N
//               test only: the checker leaves its nth game result uncounted, so that the tally
//               check fails and the failure report can be tested
//
// Games are played in sittings of one to eight, each from the program's start: column inputs
// (full columns and input after the end included), New Game, the mode switch, Reset and changes of
// level at random moments, at all three levels and in both modes. After every operation the state
// is checked against the rules (tools/selfplay/invariants.h). At the first failure the sitting's
// script goes to standard output as one line of dropline-replay's input, which replays it to the
// failing state, and one line naming the broken invariant goes to standard error.
//
// Exit status: 0 when every check held and the run met every situation it is there to try
// (refused inputs, every result in both modes, every tactic and fallback, a cleared danger map:
// checked on runs of 10000 games or more); 1 at a failure; 2 for a bad command line; 4 when a
// passing run missed a situation.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "session.h"
#include "strength.h"

namespace {

using namespace dropline;
using namespace dropline::selfplay;

constexpr int failedStatus = 1;
constexpr int usageStatus = 2;
constexpr int missedStatus = 4;
constexpr long coverageRun = 10000;

int usage(std::string_view problem)
{
    std::cerr << "dropline-selfplay: " << problem << "\n"
              << "usage: dropline-selfplay [--strength] [--games N] [--seed S]\n";
    return usageStatus;
}

bool wholeNumber(const char *text, unsigned long long &value)
{
    if (!text || !*text || *text == '-')
        return false;
    char *end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *end == '\0';
}

std::string percent(long part, long whole)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%",
                  whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

int strength(long games, std::uint64_t seed)
{
    constexpr std::string_view levels[] = {"Easy", "Medium", "Difficult"};
    std::cout << "The computer's results over " << games << " games each (seed " << seed << "):\n\n"
              << "| level | player | computer wins | draws | computer loses |\n"
              << "|---|---|---|---|---|\n";
    for (int level = 0; level < 3; ++level)
        for (const auto style : {SimulatedHuman::Style::uniform, SimulatedHuman::Style::greedy}) {
            const Record record = measure(static_cast<Level>(level), style, games, seed);
            std::cout << "| " << levels[level] << " | " << (style == SimulatedHuman::Style::uniform ? "uniform" : "greedy")
                      << " | " << percent(record.wins, games) << " | " << percent(record.draws, games) << " | "
                      << percent(record.losses, games) << " |\n";
        }
    return 0;
}

// The situations a passing run must have met, by name, with how often each came up.
std::string missed(const Coverage &coverage)
{
    constexpr std::string_view tactics[] = {"findthree", "findpair",   "findsplit",
                                            "findgap",   "centermove", "randommove"};
    constexpr std::string_view results[] = {"red wins", "yellow wins", "computer wins", "player wins", "draws"};
    constexpr std::string_view levels[] = {"Easy", "Medium", "Difficult"};
    std::string list;
    const auto need = [&](long count, std::string_view name) {
        if (count == 0)
            list += (list.empty() ? "" : ", ") + std::string(name);
    };
    need(coverage.refusedFull, "input on a full column");
    need(coverage.refusedAfter, "input after the end");
    for (int result = 0; result < 5; ++result)
        need(coverage.results[result], results[result]);
    need(coverage.draws[0], "one-player draws");
    need(coverage.draws[1], "two-player draws");
    for (int tactic = 0; tactic < 6; ++tactic)
        need(coverage.chosenBy[tactic], tactics[tactic]);
    for (int level = 0; level < 3; ++level)
        need(coverage.turns[level], std::string(levels[level]) + " turns");
    need(coverage.mapsCleared, "a cleared danger map");
    return list;
}

void summary(const Coverage &coverage, std::uint64_t seed)
{
    std::cout << coverage.games << " games in " << coverage.sittings << " sittings, " << coverage.operations
              << " operations, seed " << seed << ": every check held\n"
              << "refused inputs: " << coverage.refusedFull << " on a full column, " << coverage.refusedAfter
              << " after the end\n"
              << "results: red " << coverage.results[0] << ", yellow " << coverage.results[1] << ", computer "
              << coverage.results[2] << ", player " << coverage.results[3] << ", draws " << coverage.results[4] << " ("
              << coverage.draws[0] << " one-player, " << coverage.draws[1] << " two-player)\n"
              << "computer turns: Easy " << coverage.turns[0] << ", Medium " << coverage.turns[1] << ", Difficult "
              << coverage.turns[2] << "\n"
              << "moves chosen by findthree " << coverage.chosenBy[0] << ", findpair " << coverage.chosenBy[1]
              << ", findsplit " << coverage.chosenBy[2] << ", findgap " << coverage.chosenBy[3] << ", centermove "
              << coverage.chosenBy[4] << ", randommove " << coverage.chosenBy[5] << "\n"
              << "danger maps cleared whole: " << coverage.mapsCleared
              << "; random moves with every landing cell marked: " << coverage.marksIgnored << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    RunOptions options;
    bool strengthTable = false;
    bool gamesGiven = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        unsigned long long value = 0;
        if (argument == "--strength") {
            strengthTable = true;
        } else if (argument == "--games" || argument == "--seed" || argument == "--test-miscount") {
            if (!wholeNumber(index + 1 < argc ? argv[index + 1] : nullptr, value))
                return usage(std::string(argument) + " needs a whole number");
            ++index;
            if (argument == "--games") {
                if (value == 0 || value > 1'000'000'000ull)
                    return usage("--games must be between 1 and 1000000000");
                options.games = static_cast<long>(value);
                gamesGiven = true;
            } else if (argument == "--seed") {
                options.seed = value;
            } else {
                options.miscount = static_cast<int>(value > 1'000'000'000ull ? 1'000'000'000ull : value);
            }
        } else {
            return usage("unknown option " + std::string(argument));
        }
    }

    if (strengthTable)
        return strength(gamesGiven ? options.games : 10000, options.seed);

    Coverage coverage;
    if (const auto failure = run(options, coverage)) {
        std::cout << failure->script << std::endl;
        std::cerr << failure->message << std::endl;
        return failedStatus;
    }
    summary(coverage, options.seed);
    if (options.games >= coverageRun) {
        if (const std::string list = missed(coverage); !list.empty()) {
            std::cerr << "the run never met: " << list << std::endl;
            return missedStatus;
        }
    }
    return 0;
}
