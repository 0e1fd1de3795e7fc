#pragma once

#include <QJsonObject>
#include <functional>
#include <optional>

#include "script.h"

namespace dropline::replay {

// Plays the script from a fresh start, as the program starts: two-player mode, input open, a
// computer reading the script's level and drawing the script's numbers. Writes the state after
// every operation. Returns the index of the operation that needed a random number after the
// script's numbers ran out, whose state is not written; none when the script ran to its end.
std::optional<qsizetype> runScript(const Script &script, const std::function<void(const QJsonObject &)> &write);

} // namespace dropline::replay
