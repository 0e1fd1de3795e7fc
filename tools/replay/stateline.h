#pragma once

#include <QJsonObject>

#include "game/gamestate.h"

namespace dropline::replay {

// The state after one operation, as one output line:
//   beep               the operation was a column input refused with the beep
//   board, danger      six rows each, top first: ".RY" and "01"
//   gameon, moved      one-character strings; movecol, moverow the cell the computer last chose
//   mode               1 or 2; turn, indicator_visible the turn indicator; whowon the result or null
//   tallies            comp, draw, player, red, yellow
//   random_used        how many numbers the generator has given; i the operation's index
QJsonObject stateLine(const GameState &state, bool beep, int randomUsed, int index);

} // namespace dropline::replay
