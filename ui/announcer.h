#pragma once

#include <array>

#include <QString>
#include <QWidget>

#include "game/gamestate.h"
#include "game/moves.h"
#include "game/operation.h"
#include "runsettings.h"

// Messages a screen reader speaks without the focus moving: what a move did, whose turn it is,
// the result. The board, the indicator and the result change on controls that never have the
// focus, and screen readers stay silent about those; they do speak a notification the moment it
// shows.

// What an operation of the window did, in one message, as the player hears it, from the state
// before and after it and what the game says it placed. After a column input: "Yellow in column 4,
// row 1. Red's turn.", columns counting 1 to 7 from the left and rows 1 to 6 up from the bottom, as
// the cells' names do; in one-player mode the computer's reply comes in the same message, and a
// refused input says why. After New Game, a change of mode or Reset, what it did and who moves
// next. Empty when nothing worth telling changed (the mode item of the mode in force).
QString operationMessage(const dropline::GameState &before, const dropline::GameState &after,
                         const dropline::Operation &operation, const dropline::Placed &placed);

// The colour scheme chosen from the list. Screen readers do not hear the list's value change on
// this platform, so the choice is told as a message; empty when the scheme stayed the same (the
// same entry chosen again, or reported twice by one key press).
QString schemeMessage(const RunSettings &before, const RunSettings &after);

// A hidden control that assistive tools see as a notification, whose name is the message.
class Notice final : public QWidget
{
    Q_OBJECT

public:
    explicit Notice(QWidget *parent);
};

// Speaks messages through two notices used in turn. A screen reader reads a notification's name
// only when it comes to the event, and drops an older event of the same object still waiting:
// with one notice, a second message soon after the first (a quick second key press) would be the
// only one heard.
class Announcer
{
public:
    // The notices are made hidden children of `holder`, taking no focus.
    explicit Announcer(QWidget *holder);

    // Nothing is said for an empty message.
    void announce(const QString &message);

private:
    std::array<Notice *, 2> notices{};
    std::size_t next = 0;
};
