#include "checkfour.h"

#include <array>
#include <cassert>

namespace dropline {

namespace {

// The 69 runs of the scans above as the places of their cells, worked out at compile time. Whether
// some run sums to the target does not depend on the order the runs are tried in.
constexpr auto lineWindows = [] {
    std::array<std::array<Place, 4>, 69> windows{};
    std::size_t next = 0;
    for (const Scan &scan : lineScans)
        forEachAnchor(scan, [&](Cell anchor) {
            for (std::size_t cell = 0; cell < 4; ++cell)
                windows[next][cell] = placeOf(offset(anchor, scan.window[cell]));
            ++next;
            return false;
        });
    return windows;
}();

} // namespace

bool findline(const Board &board, std::int16_t target)
{
    for (const auto &window : lineWindows)
        if (board.at(window[0]) + board.at(window[1]) + board.at(window[2]) + board.at(window[3]) == target)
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

std::string_view resulttext(Result result)
{
    return endings[static_cast<int>(result)].text;
}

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
