/*
 * Chooses and places the computer's red counter by searching the board for patterns in a fixed
 * order and playing the first match. Patterns are found by sums: an empty cell counts 0, red 1 and
 * yellow 10. Rows run downwards from 0 to 5, and the floor below must read as filled for row 5 to
 * be playable. findthree ignores the danger map; the later tactics keep off the cells markdanger
 * has marked, and randommove does so while it can.
 */
#include "plaincomputer.h"

#include "plaingame.h"
#include "plainrules.h"

namespace dropline::model {

namespace {

// Window cells W0 to W3 of a direction: 0 horizontal, 1 falling, 2 rising.
void window(int direction, int c, int r, int wc[4], int wr[4])
{
    for (int i = 0; i < 4; ++i) {
        wc[i] = c + i;
        wr[i] = direction == 0 ? r : direction == 1 ? r + i : r - i;
    }
}

// A window must end on the board: a rising one from row 3 reaches row 0, a falling one from row 2
// reaches row 5.
int firstRow(int direction)
{
    return direction == 2 ? 3 : 0;
}

int lastRow(int direction)
{
    return direction == 0 ? 5 : direction == 1 ? 2 : 5;
}

} // namespace

void PlainComputer::computerTurn()
{
    if (state.gameon == 'n')
        return;
    if (level == Level::easy) {
        randommove();
        return;
    }
    // Winning comes before blocking, and both before the map is updated, so a turn that ends here
    // adds no marks.
    if (findthree(3) || findthree(30))
        return;
    markdanger();
    if (findpair(2) || findpair(20) || findsplit(2) || findsplit(20) || findgap(1))
        return;
    findgap(10);
}

bool PlainComputer::canPlay(int c, int r, bool supportTest) const
{
    return b(c, r) == 0 && (!supportTest || b(c, r + 1) != 0) && !d(c, r);
}

void PlainComputer::placecomp()
{
    state.board.set(state.movecol, state.moverow, red);
}

void PlainComputer::checkfourRed()
{
    // Only red can have gained a line here. It is tested before the full board, so a line made by
    // the last counter wins instead of drawing.
    if (fourInALine(state.board, red))
        endGame(state, gameOver(Mode::oneplayer, red));
    else if (topRowFull(state.board))
        endGame(state, gameOver(Mode::oneplayer, empty));
}

bool PlainComputer::play(int c, int r)
{
    // placecomp reads the cell from movecol and moverow, so they are set first.
    state.movecol = c;
    state.moverow = r;
    placecomp();
    checkfourRed();
    state.moved = 'y';
    return true;
}

// The computer's own three completed is its win at once, without the line check.
bool PlainComputer::playThree(int target, int c, int r)
{
    // A block can take the last free cell, so it still needs the check for a draw.
    if (target == 30)
        return play(c, r);
    state.movecol = c;
    state.moverow = r;
    placecomp();
    endGame(state, gameOver(Mode::oneplayer, red));
    state.moved = 'y';
    return true;
}

bool PlainComputer::findthree(int target)
{
    // Scans 1 (horizontal), 2 (vertical), 3 (falling), 4 (rising).
    for (int scan = 1; scan <= 4; ++scan) {
        // The three stacked counters support the cell above them, so no test of support is needed.
        if (scan == 2) {
            for (int c = 0; c <= 6; ++c)
                for (int r = 0; r <= 2; ++r)
                    if (b(c, r + 3) + b(c, r + 2) + b(c, r + 1) == target && b(c, r) == 0)
                        return playThree(target, c, r);
            continue;
        }
        const int direction = scan == 1 ? 0 : scan == 3 ? 1 : 2;
        for (int c = 0; c <= 3; ++c)
            for (int r = firstRow(direction); r <= lastRow(direction); ++r) {
                int wc[4], wr[4];
                window(direction, c, r, wc, wr);
                // Sub-patterns 1 to 4 fill W3, W2, W1, W0 in turn.
                for (int fill = 3; fill >= 0; --fill) {
                    int sum = 0;
                    for (int i = 0; i < 4; ++i)
                        if (i != fill)
                            sum += b(wc[i], wr[i]);
                    // Three cells sum to 30 only when all are yellow; two yellow and a red give
                    // 21.
                    if (sum == target && b(wc[fill], wr[fill] + 1) != 0 && b(wc[fill], wr[fill]) == 0)
                        return playThree(target, wc[fill], wr[fill]);
                }
            }
    }
    state.moved = 'n';
    return false;
}

void PlainComputer::markdanger()
{
    // Horizontal runs stop at row 4, since a gap in row 5 has only the floor beneath it.
    for (int direction = 0; direction < 3; ++direction)
        for (int c = 0; c <= 3; ++c)
            for (int r = firstRow(direction); r <= (direction == 0 ? 4 : lastRow(direction)); ++r) {
                int wc[4], wr[4];
                window(direction, c, r, wc, wr);
                // Sub-patterns 1 to 4 leave out W0, W1, W2, W3 in turn.
                for (int gap = 0; gap < 4; ++gap) {
                    int sum = 0;
                    for (int i = 0; i < 4; ++i)
                        if (i != gap)
                            sum += b(wc[i], wr[i]);
                    // A red counter on the cell beneath the gap would let yellow drop into the
                    // gap. With the gap in row 3, the cell in row 4 is marked only if it is empty
                    // and row 5 is filled.
                    const int bc = wc[gap], br = wr[gap] + 1;
                    if (sum == 30 && b(bc, br) == 0 && b(bc, br + 1) != 0)
                        state.danger.mark(bc, br);
                }
            }
    // Marks pile up from turn to turn; when no unmarked landing cell is left, all of them go, old
    // ones included.
    if (!unmarkedLandingLeft(state.board, state.danger))
        state.danger = DangerMap{};
}

bool PlainComputer::findpair(int target)
{
    for (int scan = 0; scan < 4; ++scan) {
        if (scan == 1) {
            // Starting at row 3 puts the third counter in row 1 or lower, leaving room above for a
            // fourth.
            for (int c = 0; c <= 6; ++c)
                for (int r = 3; r <= 5; ++r)
                    if (b(c, r) + b(c, r - 1) == target && canPlay(c, r - 2, false))
                        return play(c, r - 2);
            continue;
        }
        const int direction = scan == 0 ? 0 : scan == 2 ? 1 : 2;
        for (int c = 0; c <= 3; ++c)
            for (int r = firstRow(direction); r <= lastRow(direction); ++r) {
                int wc[4], wr[4];
                window(direction, c, r, wc, wr);
                if (b(wc[0], wr[0]) + b(wc[1], wr[1]) == target && canPlay(wc[2], wr[2], true))
                    return play(wc[2], wr[2]);
                if (b(wc[3], wr[3]) + b(wc[2], wr[2]) == target && canPlay(wc[1], wr[1], true))
                    return play(wc[1], wr[1]);
            }
    }
    state.moved = 'n';
    return false;
}

bool PlainComputer::findsplit(int target)
{
    for (int direction = 0; direction < 3; ++direction) {
        // first and last keep all three cells on the board: a falling trio from row 3 ends in row
        // 5, a rising one from row 2 in row 0.
        const int dr = direction == 0 ? 0 : direction == 1 ? 1 : -1;
        const int first = direction == 2 ? 2 : 0;
        const int last = direction == 1 ? 3 : 5;
        for (int c = 0; c <= 4; ++c)
            for (int r = first; r <= last; ++r)
                if (b(c, r) + b(c + 2, r + 2 * dr) == target && canPlay(c + 1, r + dr, true))
                    return play(c + 1, r + dr);
    }
    state.moved = 'n';
    return false;
}

// With target 10 a cell not found hands over to the level's fallback, and moved stays as
// findgap 1 left it.
bool PlainComputer::findgap(int target)
{
    for (int direction = 0; direction < 3; ++direction)
        for (int c = 0; c <= 3; ++c)
            for (int r = firstRow(direction); r <= lastRow(direction); ++r) {
                int wc[4], wr[4];
                window(direction, c, r, wc, wr);
                if (b(wc[0], wr[0]) != target || b(wc[3], wr[3]) != target)
                    continue;
                if (b(wc[1], wr[1]) != 0 || b(wc[1], wr[1] + 1) == 0)
                    continue;
                if (b(wc[2], wr[2]) != 0 || b(wc[2], wr[2] + 1) == 0)
                    continue;
                // W1 goes first; W2 gets its chance only when W1 is marked, and with both marked
                // the search moves on.
                if (!d(wc[1], wr[1]))
                    return play(wc[1], wr[1]);
                if (!d(wc[2], wr[2]))
                    return play(wc[2], wr[2]);
            }
    if (target == 10) {
        if (level == Level::difficult)
            centermove();
        else
            randommove();
        // False even when the fallback has placed a counter; computerTurn does not use this
        // result.
        return false;
    }
    state.moved = 'n';
    return false;
}

// Column 5 last, only when the usual six columns give nothing. moved is left alone.
void PlainComputer::centermove()
{
    for (int c : {3, 2, 4, 1, 6, 0, 5})
        for (int r = 5; r >= 0; --r)
            if (b(c, r) == 0 && b(c, r + 1) != 0 && !d(c, r)) {
                state.movecol = c;
                state.moverow = r;
                placecomp();
                checkfourRed();
                return;
            }
}

// The marks are ignored when they leave no column to draw. moved, movecol and moverow are left
// alone.
std::optional<Cell> PlainComputer::randommove()
{
    // Without this the loop below would never end on a full board.
    if (topRowFull(state.board))
        return std::nullopt;
    const bool respectMarks = unmarkedLandingLeft(state.board, state.danger);
    for (;;) {
        // A draw of 0.45 gives column 4; 0.72 gives 7, which is no column, so another number is
        // drawn.
        const int k = static_cast<int>(random->next() * 10);
        if (k == 7 || k == 8 || k == 9)
            continue;
        int row = -1;
        for (int r = 5; r >= 0; --r)
            if (b(k, r) == 0) {
                row = r;
                break;
            }
        if (row < 0)
            continue;
        if (respectMarks && d(k, row))
            continue;
        state.board.set(k, row, red);
        checkfourRed();
        return Cell{k, row};
    }
}

} // namespace dropline::model
