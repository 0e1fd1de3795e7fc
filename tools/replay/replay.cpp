/*
 * Runs the scripts of an input stream one after another, giving states on one stream and
 * complaints on the other. Each line is parsed whole and then played, with writeLine passed on to
 * runScript so that states go out as they arise. A bad line is reported and passed over, but
 * running out of random numbers ends the loop.
 */
#include "replay.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "runscript.h"
#include "script.h"

namespace dropline::replay {

namespace {

constexpr int badLineStatus = 1;
constexpr int ranOutStatus = 3;

void report(std::ostream &err, int lineNumber, const QString &message)
{
    err << "line " << lineNumber << ": " << message.toStdString() << std::endl;
}

} // namespace

int replay(std::istream &in, std::ostream &out, std::ostream &err)
{
    const auto writeLine = [&out](const QJsonObject &object) {
        const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
        out.write(line.constData(), line.size()) << '\n';
    };

    bool anyBad = false;
    int lineNumber = 0;
    int scriptNumber = 0;
    std::string text;
    while (std::getline(in, text)) {
        ++lineNumber;
        const QByteArray line = QByteArray::fromStdString(text).trimmed();
        if (line.isEmpty())
            continue;
        // Taken before parsing, so a bad line uses up a number too: good, bad, good gives headers
        // 0 and 2.
        const int number = scriptNumber++;

        const ParsedScript parsed = parseScript(line);
        if (!parsed.script) {
            report(err, lineNumber, parsed.error);
            anyBad = true;
            continue;
        }
        writeLine({{QStringLiteral("script"), number}});
        const std::optional<qsizetype> ranOut = runScript(*parsed.script, writeLine);
        // Flushed before any message goes to `err`, so the states leading up to it are already
        // out.
        out.flush();
        if (ranOut) {
            report(err, lineNumber,
                   QStringLiteral("op %1: the random numbers ran out (the script gives %2)")
                       .arg(*ranOut)
                       .arg(parsed.script->random.size()));
            // This status wins even if earlier lines were bad.
            return ranOutStatus;
        }
    }
    return anyBad ? badLineStatus : 0;
}

} // namespace dropline::replay
