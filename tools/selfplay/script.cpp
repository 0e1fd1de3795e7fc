#include "script.h"

#include <cstdio>

namespace dropline::selfplay {

std::string levelName(Level level)
{
    switch (level) {
    case Level::easy:
        return "easy";
    case Level::medium:
        return "medium";
    case Level::difficult:
        return "difficult";
    }
    return "medium";
}

std::string operationText(const Operation &operation)
{
    switch (operation.kind) {
    case Operation::Kind::column:
        return R"({"op":"col","c":)" + std::to_string(operation.column) + "}";
    case Operation::Kind::newgame:
        return R"({"op":"new"})";
    case Operation::Kind::switchMode:
        return R"({"op":"switch"})";
    case Operation::Kind::reset:
        return R"({"op":"reset"})";
    case Operation::Kind::level:
        return R"({"op":"level","v":")" + levelName(operation.level) + "\"}";
    }
    return {};
}

std::string scriptLine(Level start, const std::vector<double> &random, const std::vector<Operation> &operations)
{
    std::string line = R"({"level":")" + levelName(start) + R"(","random":[)";
    for (std::size_t index = 0; index < random.size(); ++index) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", random[index]);
        line += (index ? "," : "") + std::string(number);
    }
    line += R"(],"ops":[)";
    for (std::size_t index = 0; index < operations.size(); ++index)
        line += (index ? "," : "") + operationText(operations[index]);
    return line + "]}";
}

} // namespace dropline::selfplay
