#include "runscript.h"

#include "game/match.h"
#include "game/moves.h"
#include "opponent/computer.h"
#include "scriptedrandom.h"
#include "stateline.h"

namespace dropline::replay {

namespace {

// The tallies are never on show in a replay; the level is the script's, changed by its "level" ops.
class ScriptSettings final : public Settings
{
public:
    explicit ScriptSettings(Level level) : current(level) {}
    bool showwins() override { return false; }
    Level level() override { return current; }
    void setLevel(Level level) { current = level; }

private:
    Level current;
};

} // namespace

std::optional<qsizetype> runScript(const Script &script, const std::function<void(const QJsonObject &)> &write)
{
    GameState state;
    ScriptSettings settings(script.level);
    ScriptedRandom random(script.random);
    Computer computer(settings, random);

    for (qsizetype index = 0; index < script.operations.size(); ++index) {
        const Operation &operation = script.operations.at(index);
        bool beep = false;
        try {
            switch (operation.kind) {
            case Operation::Kind::column:
                beep = columninput(state, operation.column, computer) == Input::refused;
                break;
            case Operation::Kind::newgame:
                newgame(state);
                break;
            case Operation::Kind::switchmode:
                switchmode(state);
                break;
            case Operation::Kind::reset:
                reset(state);
                break;
            case Operation::Kind::level:
                settings.setLevel(operation.level);
                break;
            }
        } catch (const ScriptedRandom::RanOut &) {
            return index;
        }
        write(stateLine(state, beep, random.used(), static_cast<int>(index)));
    }
    return std::nullopt;
}

} // namespace dropline::replay
