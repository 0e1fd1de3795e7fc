#pragma once

namespace dropline {

struct GameState;

// The computer's reply in one-player mode, run by the move routine after the human's counter
// when the game goes on. It places at most one red counter and may end the game.
class ComputerTurn
{
public:
    virtual void computerTurn(GameState &state) = 0;

protected:
    ~ComputerTurn() = default;
};

} // namespace dropline
