/*
 * Writes the state of play as text and names where two states differ, both from the one table
 * stateParts. Its lambdas capture nothing, so they convert to the plain function pointers that
 * StatePart holds. stateText draws the first two parts itself and takes the rest from the table,
 * while differences walks all of it, so board and danger have to stay the first two entries.
 */
#include "statetext.h"

#include "boardtext.h"

namespace dropline {

namespace {

// Starting from a std::string makes each + append; a bare literal plus a char would move a pointer
// instead.
std::string quotedCharacter(char character)
{
    return std::string("'") + character + "'";
}

std::string shown(bool visible)
{
    return visible ? "shown" : "hidden";
}

} // namespace

// A new entry needs the size raised here and in the header. A size larger than the list would
// leave null function pointers for differences to call.
const std::array<StatePart, 10> stateParts{{
    {"board", [](const GameState &a, const GameState &b) { return a.board != b.board; },
     [](const GameState &state) { return toText(state.board); }},
    {"danger", [](const GameState &a, const GameState &b) { return a.danger != b.danger; },
     [](const GameState &state) { return toText(state.danger); }},
    {"gameon", [](const GameState &a, const GameState &b) { return a.gameon != b.gameon; },
     [](const GameState &state) { return quotedCharacter(state.gameon); }},
    {"moved", [](const GameState &a, const GameState &b) { return a.moved != b.moved; },
     [](const GameState &state) { return quotedCharacter(state.moved); }},
    {"movecol/moverow",
     [](const GameState &a, const GameState &b) { return a.movecol != b.movecol || a.moverow != b.moverow; },
     [](const GameState &state) {
         // The two fields count as one part: movecol 3 with moverow 5 reads "(3, 5)".
         return cellText({state.movecol, state.moverow});
     }},
    {"tallies", [](const GameState &a, const GameState &b) { return a.tallies != b.tallies; },
     [](const GameState &state) { return talliesText(state.tallies); }},
    {"mode", [](const GameState &a, const GameState &b) { return a.mode != b.mode; },
     [](const GameState &state) { return std::string(oneplayer(state) ? "one player" : "two players"); }},
    {"turn", [](const GameState &a, const GameState &b) { return a.turn != b.turn; },
     [](const GameState &state) { return std::string(state.turn == Colour::yellow ? "yellow" : "red"); }},
    {"indicator", [](const GameState &a, const GameState &b) { return a.currentShown != b.currentShown; },
     [](const GameState &state) { return shown(state.currentShown); }},
    {"whowon",
     [](const GameState &a, const GameState &b) { return a.whowon != b.whowon || a.whowonShown != b.whowonShown; },
     [](const GameState &state) { return "\"" + std::string(state.whowon) + "\" " + shown(state.whowonShown); }},
}};

std::string talliesText(const Tallies &tallies)
{
    return "red " + std::to_string(tallies.redtally) + ", yellow " + std::to_string(tallies.yellowtally) +
           ", computer " + std::to_string(tallies.comptally) + ", player " + std::to_string(tallies.playertally) +
           ", draws " + std::to_string(tallies.drawtally);
}

std::string stateText(const GameState &state)
{
    // Five letters and four spaces match a row's seven cells and two blanks, so "danger" stands
    // over its own map.
    std::string text = "board    danger\n";
    for (int row = 0; row < rows; ++row)
        text += rowText(state.board, row) + "  " + rowText(state.danger, row) + "\n";
    // The board and the danger map are drawn above, side by side.
    for (std::size_t part = 2; part < stateParts.size(); ++part)
        text += std::string(stateParts[part].name) + " " + stateParts[part].text(state) +
                (part + 1 < stateParts.size() ? "\n" : "");
    return text;
}

std::string differences(const GameState &a, const GameState &b)
{
    std::string found;
    for (const StatePart &part : stateParts)
        if (part.differs(a, b))
            found += (found.empty() ? "" : ", ") + std::string(part.name);
    return found;
}

} // namespace dropline
