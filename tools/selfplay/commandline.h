#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "session.h"

namespace dropline::selfplay {

// The whole run of dropline-selfplay on its arguments (the program's name left out; see main.cpp):
// the checked games or the strength table, the reports on out and err. Returns the exit status.
// What the arguments do not set is taken from options, which is how a test puts in a fault.
int commandLine(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err,
                RunOptions options = {});

} // namespace dropline::selfplay
