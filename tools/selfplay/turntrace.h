#pragma once

#include <optional>

#include "game/computerturn.h"
#include "game/level.h"
#include "opponent/computer.h"
#include "opponent/turnobserver.h"
#include "recordingrandom.h"

namespace dropline::selfplay {

// What the computer's turn decided during one operation, with the position it decided on.
struct Trace {
    struct Choice {
        Tactic tactic;
        std::int16_t target;
        Cell cell;
        Board board;
        DangerMap danger;
    };

    bool turnRan = false;
    std::optional<DangerMap> marked; // the map after the marking step
    Board markedOn;                  // the board it was marked on
    std::optional<Choice> choice;
    int choices = 0; // how many cells the turn chose; one at most
};

// The computer of the program, watched: it fills in the trace of every turn it plays.
class TracingComputer final : public ComputerTurn, private TurnObserver
{
public:
    TracingComputer(const LevelSource &level, RecordingRandom &random) : random(random), computer(level, random, this)
    {
    }

    std::optional<ComputerMove> computerTurn(GameState &state) override;
    void forget() { trace = {}; }

    Trace trace;

private:
    void marked(const GameState &state) override;
    void chosen(const GameState &state, Tactic tactic, std::int16_t target, Cell cell) override;

    RecordingRandom &random;
    Computer computer;
};

} // namespace dropline::selfplay
