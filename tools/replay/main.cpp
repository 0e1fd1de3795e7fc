// dropline-replay: plays scripted games through the game core and the computer opponent and
// writes the state after every step, so a game can be checked move by move without the window.
//
// Standard input holds one script per line, a JSON object:
//   {"level":"medium","random":[0.53,0.12],"ops":[{"op":"switch"},{"op":"col","c":3}]}
//   level   the computer's level at start: "easy", "medium" or "difficult"; "medium" when absent
//   random  the numbers the generator yields, in order, each in [0, 1); none when absent
//   ops     {"op":"col","c":N}    column input in column N, 0 to 6
//           {"op":"new"}          New Game
//           {"op":"switch"}       the player-mode button
//           {"op":"reset"}        Reset
//           {"op":"level","v":L}  the level changes to L
// Every script starts as the program does: two-player mode, a blank `gameon`, `moved` "y".
// Blank lines are skipped. Fields other than these are refused, so a misspelt one is not ignored.
//
// For script N the output is the line {"script":N} and then one line per operation with the state
// after it (see stateline.h), keys sorted and no spaces. N is the script's index, from 0, among the
// non-blank lines of the input, bad lines included, so that output can be matched with input.
//
// A bad line (not JSON, not an object, a missing, unknown or ill-typed field, an unknown op or
// level name, a column outside 0 to 6 or not an integer, a random number outside [0, 1)) is checked
// whole before any of it runs: it writes nothing on standard output and one message on standard
// error naming its line, counted from 1 over all lines, and the op or random number, counted from 0:
//   line 3: op 2: column 9 is outside 0 to 6
// Then the next script runs.
//
// Exit status: 0 when every line was good; 1 when some line was bad; 3 when a script needed a
// random number after its list ran out: the output so far is flushed, the state after the op that
// ran out is not written, a message goes to standard error and no further script runs.
// The tool takes no options.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <iostream>
#include <string>

#include "runscript.h"
#include "script.h"

namespace {

constexpr int badLineStatus = 1;
constexpr int ranOutStatus = 3;

void writeLine(const QJsonObject &object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::cout.write(line.constData(), line.size()) << '\n';
}

void report(int lineNumber, const QString &message)
{
    std::cerr << "line " << lineNumber << ": " << message.toStdString() << std::endl;
}

} // namespace

int main()
{
    using namespace dropline::replay;

    bool anyBad = false;
    int lineNumber = 0;
    int scriptNumber = 0;
    std::string text;
    while (std::getline(std::cin, text)) {
        ++lineNumber;
        const QByteArray line = QByteArray::fromStdString(text).trimmed();
        if (line.isEmpty())
            continue;
        const int number = scriptNumber++;

        const ParsedScript parsed = parseScript(line);
        if (!parsed.script) {
            report(lineNumber, parsed.error);
            anyBad = true;
            continue;
        }
        writeLine({{QStringLiteral("script"), number}});
        const std::optional<qsizetype> ranOut = runScript(*parsed.script, writeLine);
        std::cout.flush();
        if (ranOut) {
            report(lineNumber, QStringLiteral("op %1: the random numbers ran out (the script gives %2)")
                                   .arg(*ranOut)
                                   .arg(parsed.script->random.size()));
            return ranOutStatus;
        }
    }
    return anyBad ? badLineStatus : 0;
}
