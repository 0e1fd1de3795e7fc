#include "checkfour.h"

#include <array>
#include <cassert>
#include <string_view>

#include "translatable.h"

namespace dropline {

namespace {

constexpr std::size_t lineWindowCount = [] {
    std::size_t count = 0;
    for (const Scan &scan : lineScans)
        count += static_cast<std::size_t>(anchorCount(scan));
    return count;
}();
static_assert(lineWindowCount == 69, "7 by 6 cells hold 69 runs of four: 24 across, 21 up, 12 on each diagonal");

// The runs of the scans above as the places of their cells, worked out at compile time. Whether
// some run sums to the target does not depend on the order the runs are tried in.
constexpr auto lineWindows = [] {
    std::array<std::array<Place, 4>, lineWindowCount> windows{};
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

bool findLine(const Board &board, std::int16_t target)
{
    for (const auto &window : lineWindows)
        if (board.at(window[0]) + board.at(window[1]) + board.at(window[2]) + board.at(window[3]) == target)
            return true;
    return false;
}

namespace {

// How a result ends the game: the text shown in place of the turn indicator and the tally that
// counts it.
struct Ending {
    std::string_view text;
    std::int32_t Tallies::*tally;
};

// Indexed by Result.
//: The result, shown large in place of the turn indicator, in a box a little wider than the
//: board's right-hand margin: a short exclamation.
constexpr std::array<Ending, 5> endings{{
    {DROPLINE_TRANSLATABLE("Result", "You Lose"), &Tallies::comptally},
    {DROPLINE_TRANSLATABLE("Result", "You Win!"), &Tallies::playertally},
    {DROPLINE_TRANSLATABLE("Result", "Red Wins!"), &Tallies::redtally},
    {DROPLINE_TRANSLATABLE("Result", "Yellow Wins!"), &Tallies::yellowtally},
    {DROPLINE_TRANSLATABLE("Result", "Draw!"), &Tallies::drawtally},
}};

Result winner(const GameState &state, std::int16_t target)
{
    const bool redMoved = target == 4;
    if (oneplayer(state))
        return redMoved ? Result::youLose : Result::youWin;
    return redMoved ? Result::redWins : Result::yellowWins;
}

} // namespace

void endGame(GameState &state, Result result)
{
    const Ending &ending = endings[static_cast<int>(result)];
    state.whowon = ending.text;
    state.currentShown = false;
    state.whowonShown = true;
    ++(state.tallies.*ending.tally);
    state.gameon = 'n';
}

void checkfour(GameState &state, std::int16_t target)
{
    assert(target == 4 || target == 40);
    if (findLine(state.board, target))
        endGame(state, winner(state, target));
    else if (boardFull(state.board))
        endGame(state, Result::draw);
}

} // namespace dropline
