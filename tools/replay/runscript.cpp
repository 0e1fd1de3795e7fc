/*
 * Plays one parsed script on a game state, computer and random source made afresh for each call,
 * so nothing carries over between scripts. Each operation is performed and its state handed to
 * `write` before the next begins.
 */
#include "runscript.h"

#include "game/operation.h"
#include "opponent/computer.h"
#include "stateline.h"
#include "testing/scriptedrandom.h"

namespace dropline::replay {

std::optional<qsizetype> runScript(const Script &script, const std::function<void(const QJsonObject &)> &write)
{
    GameState state;
    // The level is the script's, changed by its "level" ops.
    ChosenLevel level(script.level);
    ScriptedRandom random({script.random.begin(), script.random.end()});
    Computer computer(level, random);

    for (qsizetype index = 0; index < script.operations.size(); ++index) {
        const Operation &operation = script.operations.at(index);
        bool beep = false;
        try {
            beep = perform(state, operation, computer, level).input == Input::refused;
        } catch (const ScriptedRandom::RanOut &) {
            // Leaves before the write below, so the caller has received exactly `index` states.
            return index;
        }
        write(stateLine(state, beep, static_cast<int>(random.used), static_cast<int>(index)));
    }
    return std::nullopt;
}

} // namespace dropline::replay
