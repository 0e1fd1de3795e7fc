/*
 * Turns one line of JSON into a checked `Script`, or into a message saying what is wrong with it.
 * `parseScript` hands the line to `script`, which takes the fields one after another and passes
 * their values to helpers that return a converted value or throw `BadLine`. The first fault
 * therefore ends the work, and no half-filled `Script` gets out. The helpers' `where` argument
 * carries the "op 2: " prefix down to the message and is empty for top-level fields.
 */
#include "script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>

#include "game/board.h"
#include "scriptnames.h"

namespace dropline::replay {

namespace {

// What is wrong with the line; thrown at the first fault and caught by parseScript.
struct BadLine {
    QString what;
};

// A name from the script as JSON writes it, so that a line break or a quote in it cannot split the
// message or blur where the name ends.
QString quoted(const QString &text)
{
    // A JSON document holds an array or an object, not a bare string, so the text travels in a
    // one-element array: `a"b` becomes `["a\"b"]`, and cutting the first and last byte leaves
    // `"a\"b"`.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2)); // without the brackets
}

// The result points into `text` without copying, so the characters must outlive it. The length is
// passed because a string view need not end in a null.
QLatin1String latin1(std::string_view text)
{
    return QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

QString numberText(double value)
{
    // The fewest digits that read back as the same double, so 9 prints as `9` and 2.5 as `2.5`.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Extra fields are refused too, so that a misspelt "level" cannot quietly leave the default in force.
void refuseUnknownFields(const QJsonObject &object, const QStringList &known, const QString &where)
{
    for (const QString &key : object.keys())
        if (!known.contains(key))
            throw BadLine{where + QStringLiteral("unknown field ") + quoted(key)};
}

QJsonValue required(const QJsonValue &value, const QString &key, const QString &where)
{
    // Undefined means the key is absent. An explicit JSON null passes here and fails the caller's
    // type check instead.
    if (value.isUndefined())
        throw BadLine{where + quoted(key) + QStringLiteral(" is missing")};
    return value;
}

QString text(const QJsonValue &value, const QString &key, const QString &where)
{
    if (!value.isString())
        throw BadLine{where + quoted(key) + QStringLiteral(" must be a string")};
    return value.toString();
}

Level level(const QJsonValue &value, const QString &key, const QString &where)
{
    const QString name = text(value, key, where);
    if (const auto named = levelNamed(name.toStdString()))
        return *named;
    // The names as a list: "easy, medium or difficult".
    QString known;
    // With three names, index 0 gets no separator, index 1 a comma and index 2 the " or ".
    for (std::size_t index = 0; index < levelTable.size(); ++index)
        known += (index == 0                      ? QString()
                  : index + 1 < levelTable.size() ? QStringLiteral(", ")
                                                  : QStringLiteral(" or ")) +
                 latin1(levelTable[index].scriptName);
    throw BadLine{where + QStringLiteral("unknown level ") + quoted(name) + QStringLiteral(" (") + known +
                  QStringLiteral(")")};
}

int column(const QJsonValue &value, const QString &where)
{
    if (!value.isDouble())
        throw BadLine{where + QStringLiteral("\"c\" must be a number")};
    const double number = value.toDouble();
    // Tested before the range, so 7.5 is reported as not an integer rather than as outside.
    if (std::floor(number) != number)
        throw BadLine{where + QStringLiteral("column ") + numberText(number) + QStringLiteral(" is not an integer")};
    // The range is tested on the double, before the cast: 1e300 passes the integer test, and
    // converting it to int would be undefined behaviour.
    if (number < 0 || number >= columns)
        throw BadLine{where + QStringLiteral("column ") + numberText(number) + QStringLiteral(" is outside 0 to 6")};
    return static_cast<int>(number);
}

Operation operation(const QJsonValue &value, qsizetype index)
{
    const QString where = QStringLiteral("op %1: ").arg(index);
    if (!value.isObject())
        throw BadLine{QStringLiteral("op %1 must be an object").arg(index)};
    const QJsonObject object = value.toObject();
    // The op's name is read before the other fields are checked, because it decides which of them
    // are allowed.
    const QString name = text(required(object.value(u"op"), QStringLiteral("op"), where), QStringLiteral("op"), where);
    for (const OperationName &entry : operationNames) {
        if (name != latin1(entry.name))
            continue;
        // The table's `field` must agree with the key read below for that kind; otherwise the
        // argument would be refused as unknown before it is read.
        QStringList known{QStringLiteral("op")};
        if (!entry.field.empty())
            known << latin1(entry.field);
        refuseUnknownFields(object, known, where);
        Operation result;
        result.kind = entry.kind;
        if (entry.kind == Operation::Kind::column)
            result.column = column(required(object.value(u"c"), QStringLiteral("c"), where), where);
        else if (entry.kind == Operation::Kind::level)
            result.level = level(required(object.value(u"v"), QStringLiteral("v"), where), QStringLiteral("v"), where);
        return result;
    }
    throw BadLine{where + QStringLiteral("unknown op ") + quoted(name)};
}

QList<double> randomNumbers(const QJsonValue &value)
{
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        throw BadLine{QStringLiteral("\"random\" must be an array of numbers")};
    QList<double> numbers;
    const QJsonArray array = value.toArray();
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QJsonValue entry = array.at(index);
        if (!entry.isDouble())
            throw BadLine{QStringLiteral("random %1 must be a number").arg(index)};
        const double number = entry.toDouble();
        // Accepts 0 and refuses 1. The negated form also refuses a NaN, for which both comparisons
        // are false.
        if (!(number >= 0 && number < 1))
            throw BadLine{QStringLiteral("random %1: %2 is outside [0, 1)").arg(index).arg(numberText(number))};
        numbers.append(number);
    }
    return numbers;
}

Script script(const QByteArray &line)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw BadLine{QStringLiteral("not JSON: ") + parseError.errorString() +
                      QStringLiteral(" at offset %1").arg(parseError.offset)};
    if (!document.isObject())
        throw BadLine{QStringLiteral("the script must be a JSON object")};
    const QJsonObject object = document.object();
    refuseUnknownFields(object, {QStringLiteral("level"), QStringLiteral("random"), QStringLiteral("ops")}, {});

    Script result;
    // An absent level keeps the default from `Script`; a null one is refused as not a string.
    if (const QJsonValue value = object.value(u"level"); !value.isUndefined())
        result.level = level(value, QStringLiteral("level"), {});
    result.random = randomNumbers(object.value(u"random"));
    const QJsonValue ops = required(object.value(u"ops"), QStringLiteral("ops"), {});
    if (!ops.isArray())
        throw BadLine{QStringLiteral("\"ops\" must be an array")};
    const QJsonArray array = ops.toArray();
    // An empty array is valid and gives a script without operations.
    for (qsizetype index = 0; index < array.size(); ++index)
        result.operations.append(operation(array.at(index), index));
    return result;
}

} // namespace

ParsedScript parseScript(const QByteArray &line)
{
    try {
        return {script(line), {}};
    } catch (const BadLine &bad) {
        // Only `BadLine` is turned into a message; other exceptions pass through to the caller.
        return {std::nullopt, bad.what};
    }
}

} // namespace dropline::replay
