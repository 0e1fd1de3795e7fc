#pragma once

#include <string>
#include <vector>

#include "game/level.h"
#include "game/operation.h"

namespace dropline::selfplay {

std::string levelName(Level level);

// A sitting as one line of the replay tool's input: the level at start, the numbers the computer
// drew in order, and the operations. Each number is written with enough digits to be read back
// as the same double.
std::string scriptLine(Level start, const std::vector<double> &random, const std::vector<Operation> &operations);

// One operation as the script writes it: {"op":"col","c":3}.
std::string operationText(const Operation &operation);

} // namespace dropline::selfplay
