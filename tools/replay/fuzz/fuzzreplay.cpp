// Fuzzes the replay tool's input. Whatever the bytes, the run must end, write only the documented
// JSON lines, answer each bad line with exactly one message naming it, and exit with the status its
// lines call for. A broken promise aborts, which the fuzzer reports as a crash with its input.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/replay.h"
#include "tools/replay/script.h"

namespace {

using namespace dropline::replay;

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "replay fuzzer: %s\n", what.c_str());
    std::abort();
}

struct Line {
    int number; // counted from 1 over all lines, blank ones included
    QByteArray text;
};

// The input's non-blank lines, trimmed, as a reader that splits at each newline sees them; a last
// line without a newline still counts.
std::vector<Line> scriptLines(const std::string &input)
{
    std::vector<Line> lines;
    int number = 0;
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        ++number;
        QByteArray text = QByteArray::fromStdString(input.substr(start, end - start)).trimmed();
        if (!text.isEmpty())
            lines.push_back({number, std::move(text)});
        start = end + 1;
    }
    return lines;
}

// Every line the tool writes ends with a newline.
std::vector<std::string> outputLines(const std::string &text, const char *stream)
{
    if (!text.empty() && text.back() != '\n')
        fail(std::string(stream) + " does not end with a newline");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

const QStringList stateKeys{"beep", "board",   "danger", "gameon",  "i",           "indicator_visible",
                            "mode", "movecol", "moved",  "moverow", "random_used", "tallies",
                            "turn", "whowon"};

// A state line is one JSON object with exactly the documented keys, for operation `index`, having
// drawn no fewer numbers than the line before and no more than the script gives.
void checkState(const std::string &text, qsizetype index, int &randomUsed, qsizetype randomGiven)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail("output line is not a JSON object: " + text);
    const QJsonObject state = document.object();
    if (state.keys() != stateKeys)
        fail("state line without the documented keys: " + text);
    if (state.value(u"i").toInteger(-1) != index)
        fail("state line for op " + std::to_string(index) + " is: " + text);
    const int used = state.value(u"random_used").toInt(-1);
    if (used < randomUsed || used > randomGiven)
        fail("random_used goes backwards or past the list: " + text);
    randomUsed = used;
}

void check(const std::string &input, const std::string &out, const std::string &err, int status)
{
    const std::vector<std::string> written = outputLines(out, "standard output");
    const std::vector<std::string> messages = outputLines(err, "standard error");
    std::size_t nextWritten = 0;
    std::size_t nextMessage = 0;
    bool anyBad = false;
    bool ranOut = false;

    int scriptNumber = 0;
    for (const Line &line : scriptLines(input)) {
        const int number = scriptNumber++;
        const std::string prefix = "line " + std::to_string(line.number) + ": ";
        const ParsedScript parsed = parseScript(line.text);
        if (!parsed.script) {
            anyBad = true;
            if (parsed.error.isEmpty())
                fail(prefix + "refused without a reason");
            if (nextMessage == messages.size() || messages[nextMessage] != prefix + parsed.error.toStdString())
                fail(prefix + "bad, but not answered with its own message");
            ++nextMessage;
            continue;
        }

        const std::string header = "{\"script\":" + std::to_string(number) + "}";
        if (nextWritten == written.size() || written[nextWritten] != header)
            fail(prefix + "good, but no " + header);
        ++nextWritten;
        const Script &script = *parsed.script;
        qsizetype index = 0;
        int randomUsed = 0;
        for (; index < script.operations.size() && nextWritten < written.size() &&
               written[nextWritten].rfind("{\"script\":", 0) != 0;
             ++index)
            checkState(written[nextWritten++], index, randomUsed, script.random.size());
        if (index == script.operations.size())
            continue;

        // Only a column input, answered by the computer, draws numbers; the run stops there.
        const std::string ranOutMessage = prefix + "op " + std::to_string(index) +
                                          ": the random numbers ran out (the script gives " +
                                          std::to_string(script.random.size()) + ")";
        if (nextMessage == messages.size() || messages[nextMessage] != ranOutMessage)
            fail(prefix + "stopped at op " + std::to_string(index) + " without saying the numbers ran out");
        if (script.operations.at(index).kind != dropline::Operation::Kind::column)
            fail(prefix + "ran out of numbers at an op that is not a column input");
        ++nextMessage;
        ranOut = true;
        break;
    }

    if (nextWritten != written.size())
        fail("output beyond the scripts': " + written[nextWritten]);
    if (nextMessage != messages.size())
        fail("a message for no bad line: " + messages[nextMessage]);
    const int expectedStatus = ranOut ? 3 : anyBad ? 1 : 0;
    if (status != expectedStatus)
        fail("exit status " + std::to_string(status) + " instead of " + std::to_string(expectedStatus));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = replay(in, out, err);
    check(input, out.str(), err.str(), status);
    return 0;
}
