/*
 * Builds the JSON text of a replay line by hand, joining the pieces that levelName() and
 * operationText() return; names go in unescaped, so they must hold no quotes or backslashes.
 */
#include "script.h"

#include <cstdio>

#include "tools/replay/scriptnames.h"

namespace dropline::selfplay {

std::string levelName(Level level)
{
    return std::string(namesOf(level).scriptName);
}

std::string operationText(const Operation &operation)
{
    const replay::OperationName *entry = replay::operationName(operation.kind);
    std::string text = R"({"op":")" + std::string(entry->name) + "\"";
    // Only these two kinds carry a second field; the rest close after "op". to_string takes the
    // int8_t column as an int, so 3 comes out as the digit.
    if (operation.kind == Operation::Kind::column)
        text += ",\"" + std::string(entry->field) + "\":" + std::to_string(operation.column);
    else if (operation.kind == Operation::Kind::level)
        text += ",\"" + std::string(entry->field) + "\":\"" + levelName(operation.level) + "\"";
    return text + "}";
}

std::string scriptLine(Level start, const std::vector<double> &random, const std::vector<Operation> &operations)
{
    std::string line = R"({"level":")" + levelName(start) + R"(","random":[)";
    for (std::size_t index = 0; index < random.size(); ++index) {
        // The longest %.17g result, such as -1.2345678901234567e-308, takes 24 characters and the
        // terminator.
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", random[index]);
        line += (index ? "," : "") + std::string(number);
    }
    line += R"(],"ops":[)";
    // The comma precedes every element but the first, so an empty list gives [].
    for (std::size_t index = 0; index < operations.size(); ++index)
        line += (index ? "," : "") + operationText(operations[index]);
    return line + "]}";
}

} // namespace dropline::selfplay
