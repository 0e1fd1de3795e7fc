/*
 * Plays one level against a simulated human for a number of games and sums the outcomes.
 */
#include "strength.h"

#include <random>

#include "game/match.h"
#include "game/moves.h"
#include "opponent/computer.h"
#include "opponent/randomsource.h"
#include "session.h"

namespace dropline::selfplay {

Record measure(Level level, SimulatedHuman::Style style, long games, std::uint64_t seed)
{
    // Level 2 with style 1 mixes in 2001, which keeps the human's random stream apart for each
    // pairing.
    std::mt19937_64 engine(mixSeed(seed, 1000u * static_cast<unsigned>(level) + static_cast<unsigned>(style)));
    SimulatedHuman human(style, engine);
    const ChosenLevel chosen(level);
    SeededRandom random;
    Computer computer(chosen, random);
    GameState state;
    chooseOnePlayer(state);

    Record record;
    for (long game = 0; game < games; ++game) {
        // Seeded by game number alone, so game n gives the computer the same seed at every level
        // and style.
        random.seed(static_cast<std::uint32_t>(mixSeed(seed, static_cast<std::uint64_t>(game))));
        newgame(state);
        // The sums below add whole tallies, so each game must begin with them at zero.
        reset(state);
        while (state.gameon != 'n')
            columnInput(state, human.openColumn(state), computer);
        record.wins += state.tallies.comptally;
        record.draws += state.tallies.drawtally;
        record.losses += state.tallies.playertally;
    }
    return record;
}

} // namespace dropline::selfplay
