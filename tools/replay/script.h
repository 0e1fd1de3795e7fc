#pragma once

// A replay script, one JSON object on one line:
//   {"level":"medium","random":[0.53,0.12],"ops":[{"op":"col","c":3},{"op":"new"}]}
// The whole line is checked before any of it runs, so a bad line plays nothing.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "game/level.h"
#include "game/operation.h"

namespace dropline::replay {

struct Script {
    Level level = Level::medium; // the level at start
    QList<double> random;        // what the generator yields, in order, each in [0, 1)
    QList<Operation> operations;
};

// The script, or else what is wrong with the line, as in `op 2: column 9 is outside 0 to 6`.
struct ParsedScript {
    std::optional<Script> script;
    QString error;
};

ParsedScript parseScript(const QByteArray &line);

} // namespace dropline::replay
