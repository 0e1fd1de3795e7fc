#include "checkfour.h"

#include <array>
#include <cassert>

namespace dropline {

bool findline(const Board &board, std::int16_t target)
{
    for (const Scan &scan : lineScans)
        if (forEachAnchor(scan, [&](Cell anchor) { return windowsum(board, anchor, scan.window) == target; }))
            return true;
    return false;
}

namespace {

struct Ending {
    std::string_view text;
    std::int32_t Tallies::*tally;
};

// Indexed by Result.
constexpr std::array<Ending, 5> endings{{
    {"You Lose", &Tallies::comptally},
    {"You Win!", &Tallies::playertally},
    {"Red Wins!", &Tallies::redtally},
    {"Yellow Wins!", &Tallies::yellowtally},
    {"Draw!", &Tallies::drawtally},
}};

Result winner(const GameState &state, std::int16_t target)
{
    const bool redMoved = target == 4;
    if (oneplayer(state))
        return redMoved ? Result::youlose : Result::youwin;
    return redMoved ? Result::redwins : Result::yellowwins;
}

} // namespace

std::string_view resulttext(Result result) { return endings[static_cast<int>(result)].text; }

void endgame(GameState &state, Result result)
{
    const Ending &ending = endings[static_cast<int>(result)];
    state.whowon = ending.text;
    state.currentshown = false;
    state.whowonshown = true;
    ++(state.tallies.*ending.tally);
    state.gameon = 'n';
}

void checkfour(GameState &state, std::int16_t target)
{
    assert(target == 4 || target == 40);
    if (findline(state.board, target))
        endgame(state, winner(state, target));
    else if (boardfull(state.board))
        endgame(state, Result::draw);
}

} // namespace dropline
