/*
 * Turns the program's arguments into one of two jobs: a table of the computer's results by level
 * and player style, or a run of checked games with its report. commandLine reads the whole
 * argument list first, so a wrong argument stops it before a game is played. It then hands the
 * games and the seed to measure for the table, or the options to run, which fills a Coverage.
 * After a run without failure, summary prints those counts and, if the run was long enough, missed
 * looks among them for zeros. The exit status tells the outcomes apart.
 */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "commandline.h"

#include "game/level.h"
#include "opponent/tacticnames.h"
#include "strength.h"

namespace dropline::selfplay {

namespace {

// A broken check gives 1, wrong arguments 2, and a run that passed its checks but missed a
// situation 4, so a calling script can tell them apart.
constexpr int failedStatus = 1;
constexpr int usageStatus = 2;
constexpr int missedStatus = 4;
// Below this many games a situation that never came up is no failure: a run of 500 without a draw
// still returns 0.
constexpr long coverageRun = 10000;

int usage(std::ostream &err, std::string_view problem)
{
    err << "dropline-selfplay: " << problem << "\n"
        << "usage: dropline-selfplay [--strength] [--games N] [--seed S]\n";
    return usageStatus;
}

// Takes decimal digits up to the end of the text: "12x" fails because the parse stops at the x. A
// leading minus is refused here, since strtoull would accept "-1" and wrap it round to the largest
// value.
bool wholeNumber(std::string_view text, unsigned long long &value)
{
    if (text.empty() || text.front() == '-')
        return false;
    // A string_view need not end in a null character, which strtoull relies on. The copy must
    // outlive end, which points into it.
    const std::string copy(text);
    char *end = nullptr;
    value = std::strtoull(copy.c_str(), &end, 10);
    return *end == '\0';
}

std::string percent(long part, long whole)
{
    char text[16];
    // With a whole of 0 it prints "0.0 %" instead of dividing by zero; 1 of 3 gives "33.3 %".
    std::snprintf(text, sizeof text, "%.1f %%",
                  whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// A level as the tools print it: its script name as a sentence starts it, "Easy".
std::string title(Level level)
{
    std::string name(namesOf(level).scriptName);
    // toupper is defined only for unsigned char values and EOF, hence the inner cast.
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

int strength(std::ostream &out, long games, std::uint64_t seed)
{
    out << "The computer's results over " << games << " games each (seed " << seed << "):\n\n"
        << "| level | player | computer wins | draws | computer loses |\n"
        << "|---|---|---|---|---|\n";
    for (const LevelNames &level : levelTable)
        for (const auto style : {SimulatedHuman::Style::uniform, SimulatedHuman::Style::greedy}) {
            // Each row gets the same seed and number of games.
            const Record record = measure(level.level, style, games, seed);
            out << "| " << title(level.level) << " | "
                << (style == SimulatedHuman::Style::uniform ? "uniform" : "greedy") << " | "
                << percent(record.wins, games) << " | " << percent(record.draws, games) << " | "
                << percent(record.losses, games) << " |\n";
        }
    return 0;
}

// The situations a passing run must have met, by name, with how often each came up.
std::string missed(const Coverage &coverage)
{
    // The order must match the indices of Coverage::results, which summary reads in the same
    // order.
    constexpr std::string_view results[] = {"red wins", "yellow wins", "computer wins", "player wins", "draws"};
    std::string list;
    const auto need = [&](long count, std::string_view name) {
        // The separator is worked out before the append, so the first name gets none: "draws,
        // one-player draws".
        if (count == 0)
            list += (list.empty() ? "" : ", ") + std::string(name);
    };
    need(coverage.refusedFull, "input on a full column");
    need(coverage.refusedAfter, "input after the end");
    for (int result = 0; result < 5; ++result)
        need(coverage.results[result], results[result]);
    // Asked for apart from the "draws" above: that total can be positive while one of the two
    // modes never had a draw.
    need(coverage.draws[0], "one-player draws");
    need(coverage.draws[1], "two-player draws");
    for (int tactic = 0; tactic < tacticCount; ++tactic)
        need(coverage.chosenBy[tactic], tacticNames[tactic]);
    for (const LevelNames &level : levelTable)
        need(coverage.turns[static_cast<int>(level.level)], title(level.level) + " turns");
    need(coverage.mapsCleared, "a cleared danger map");
    for (int item = 0; item < 2; ++item) {
        const std::string name = item == 0 ? "1 Player" : "2 Player";
        // The second index is 0 when the item's mode was already in force and 1 when it switched.
        need(coverage.modeItems[item][0], name + " with its mode in force");
        need(coverage.modeItems[item][1], name + " from the other mode");
    }
    return list;
}

// The texts of the entries 0 to count - 1, separated by commas.
template <typename Text> std::string listed(int count, Text text)
{
    std::string list;
    for (int entry = 0; entry < count; ++entry)
        list += (entry == 0 ? "" : ", ") + text(entry);
    return list;
}

void summary(std::ostream &out, const Coverage &coverage, std::uint64_t seed)
{
    // States that every check held, so it may be called only after run has returned no failure. It
    // also prints marksIgnored, a count that missed does not demand.
    out << coverage.games << " games in " << coverage.sittings << " sittings, " << coverage.operations
        << " operations, seed " << seed << ": every check held\n"
        << "refused inputs: " << coverage.refusedFull << " on a full column, " << coverage.refusedAfter
        << " after the end\n"
        << "results: red " << coverage.results[0] << ", yellow " << coverage.results[1] << ", computer "
        << coverage.results[2] << ", player " << coverage.results[3] << ", draws " << coverage.results[4] << " ("
        << coverage.draws[0] << " one-player, " << coverage.draws[1] << " two-player)\n"
        << "computer turns: "
        << listed(levelCount,
                  [&](int level) {
                      return title(static_cast<Level>(level)) + " " + std::to_string(coverage.turns[level]);
                  })
        << "\n"
        << "moves chosen by "
        << listed(tacticCount,
                  [&](int tactic) {
                      return std::string(tacticNames[tactic]) + " " + std::to_string(coverage.chosenBy[tactic]);
                  })
        << "\n"
        << "danger maps cleared whole: " << coverage.mapsCleared
        << "; random moves with every landing cell marked: " << coverage.marksIgnored << "\n"
        << "mode items: 1 Player " << coverage.modeItems[0][0] << " in force, " << coverage.modeItems[0][1]
        << " switching; 2 Player " << coverage.modeItems[1][0] << " in force, " << coverage.modeItems[1][1]
        << " switching\n";
}

} // namespace

int commandLine(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err, RunOptions options)
{
    bool strengthTable = false;
    bool gamesGiven = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        unsigned long long value = 0;
        if (argument == "--strength") {
            strengthTable = true;
        } else if (argument == "--games" || argument == "--seed") {
            // The size is tested first, so a last argument without a value is never read past.
            if (index + 1 == arguments.size() || !wholeNumber(arguments[index + 1], value))
                return usage(err, std::string(argument) + " needs a whole number");
            // Steps over the value, which the loop would otherwise report as an unknown option.
            ++index;
            if (argument == "--games") {
                // The upper bound also keeps the cast to long in range where long has 32 bits.
                if (value == 0 || value > 1'000'000'000ull)
                    return usage(err, "--games must be between 1 and 1000000000");
                options.games = static_cast<long>(value);
                gamesGiven = true;
            } else {
                options.seed = value;
            }
        } else {
            return usage(err, "unknown option " + std::string(argument));
        }
    }

    // The table has its own default of 10000 games; the default in options applies to the checked
    // games.
    if (strengthTable)
        return strength(out, gamesGiven ? options.games : 10000, options.seed);

    Coverage coverage;
    // The script goes to out and the message to err, so redirecting the output saves the script
    // without the message.
    if (const auto failure = run(options, coverage)) {
        out << failure->script << std::endl;
        err << failure->message << std::endl;
        return failedStatus;
    }
    summary(out, coverage, options.seed);
    if (options.games >= coverageRun) {
        // The summary is already out by now, so a run that ends with status 4 still shows its
        // counts.
        if (const std::string list = missed(coverage); !list.empty()) {
            err << "the run never met: " << list << std::endl;
            return missedStatus;
        }
    }
    return 0;
}

} // namespace dropline::selfplay
