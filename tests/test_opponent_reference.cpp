// The computer's turn against a second, plain model of the same rules, written the long way with
// loops and window indices instead of the tables, over thousands of random games at every level
// (and with the level changed in mid-game). Any difference in a chosen cell, a danger flag, moved,
// movecol or moverow, a result or the number of random draws is reported with the position.

#include <QTest>

#include <array>
#include <string>

#include "game/boardtext.h"
#include "game/checkfour.h"
#include "game/gamestate.h"
#include "game/match.h"
#include "game/moves.h"
#include "opponent/computer.h"
#include "opponent/danger.h"
#include "opponent/fallback.h"
#include "opponent/findthree.h"
#include "opponent/gaps.h"
#include "opponent/pairs.h"
#include "support/opponentfixtures.h"

using namespace dropline;

namespace {

// Counts the draws of a seeded source, so that two players of the same game see the same numbers.
class CountingRandom final : public RandomSource
{
public:
    explicit CountingRandom(std::uint32_t seed) : source(seed) {}
    double next() override
    {
        ++used;
        return source.next();
    }
    SeededRandom source;
    long used = 0;
};

// The plain model. Cells are b[column][row] with rows 6 and 7 the floor; d[column][row] the flags.
struct Model {
    int b[7][8]{};
    int d[7][6]{};
    char gameon = 'y';
    char moved = 'y';
    int movecol = 0, moverow = 0;
    int comptally = 0, drawtally = 0;
    bool lost = false, drawn = false;

    Level level = Level::medium;
    CountingRandom *random = nullptr;

    bool occupied(int c, int r) const { return b[c][r] != 0; }

    bool redFour() const
    {
        for (int r = 0; r <= 5; ++r)
            for (int c = 0; c <= 3; ++c)
                if (b[c][r] + b[c + 1][r] + b[c + 2][r] + b[c + 3][r] == 4)
                    return true;
        for (int c = 0; c <= 6; ++c)
            for (int r = 0; r <= 2; ++r)
                if (b[c][r] + b[c][r + 1] + b[c][r + 2] + b[c][r + 3] == 4)
                    return true;
        for (int c = 0; c <= 3; ++c)
            for (int r = 0; r <= 2; ++r)
                if (b[c][r] + b[c + 1][r + 1] + b[c + 2][r + 2] + b[c + 3][r + 3] == 4)
                    return true;
        for (int c = 0; c <= 3; ++c)
            for (int r = 3; r <= 5; ++r)
                if (b[c][r] + b[c + 1][r - 1] + b[c + 2][r - 2] + b[c + 3][r - 3] == 4)
                    return true;
        return false;
    }

    void checkfourRed()
    {
        if (redFour()) {
            lost = true;
            ++comptally;
            gameon = 'n';
            return;
        }
        for (int c = 0; c < 7; ++c)
            if (b[c][0] == 0)
                return;
        drawn = true;
        ++drawtally;
        gameon = 'n';
    }

    void placecomp() { b[movecol][moverow] = 1; }

    // Window cells W0..W3 of a direction: 0 horizontal, 1 falling, 2 rising.
    static void window(int direction, int c, int r, int wc[4], int wr[4])
    {
        for (int i = 0; i < 4; ++i) {
            wc[i] = c + i;
            wr[i] = direction == 0 ? r : direction == 1 ? r + i : r - i;
        }
    }
    static int firstRow(int direction) { return direction == 2 ? 3 : 0; }
    static int lastRow(int direction) { return direction == 0 ? 5 : direction == 1 ? 2 : 5; }

    bool findthree(int target)
    {
        // Scans 1 (horizontal), 2 (vertical), 3 (falling), 4 (rising).
        for (int scan = 1; scan <= 4; ++scan) {
            if (scan == 2) {
                for (int c = 0; c <= 6; ++c)
                    for (int r = 0; r <= 2; ++r)
                        if (b[c][r + 3] + b[c][r + 2] + b[c][r + 1] == target && b[c][r] == 0)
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
                                sum += b[wc[i]][wr[i]];
                        if (sum == target && b[wc[fill]][wr[fill] + 1] != 0 && b[wc[fill]][wr[fill]] == 0)
                            return playThree(target, wc[fill], wr[fill]);
                    }
                }
        }
        moved = 'n';
        return false;
    }

    bool playThree(int target, int c, int r)
    {
        movecol = c;
        moverow = r;
        placecomp();
        if (target == 30) {
            checkfourRed();
        } else {
            lost = true;
            ++comptally;
            gameon = 'n';
        }
        moved = 'y';
        return true;
    }

    void markdanger()
    {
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
                                sum += b[wc[i]][wr[i]];
                        const int bc = wc[gap], br = wr[gap] + 1;
                        if (sum == 30 && b[bc][br] == 0 && b[bc][br + 1] != 0)
                            d[bc][br] = 1;
                    }
                }
        for (int c = 0; c < 7; ++c) {
            bool passes = b[c][0] != 0;
            for (int r = 0; r < 6; ++r)
                if (b[c][r] == 0 && d[c][r] == 1)
                    passes = true;
            if (!passes)
                return;
        }
        for (auto &column : d)
            for (int &flag : column)
                flag = 0;
    }

    bool playable(int c, int r, bool supportTest) const
    {
        return b[c][r] == 0 && (!supportTest || b[c][r + 1] != 0) && d[c][r] == 0;
    }

    bool play(int c, int r)
    {
        movecol = c;
        moverow = r;
        placecomp();
        checkfourRed();
        moved = 'y';
        return true;
    }

    bool findpair(int target)
    {
        for (int scan = 0; scan < 4; ++scan) {
            if (scan == 1) {
                for (int c = 0; c <= 6; ++c)
                    for (int r = 3; r <= 5; ++r)
                        if (b[c][r] + b[c][r - 1] == target && playable(c, r - 2, false))
                            return play(c, r - 2);
                continue;
            }
            const int direction = scan == 0 ? 0 : scan == 2 ? 1 : 2;
            for (int c = 0; c <= 3; ++c)
                for (int r = firstRow(direction); r <= lastRow(direction); ++r) {
                    int wc[4], wr[4];
                    window(direction, c, r, wc, wr);
                    if (b[wc[0]][wr[0]] + b[wc[1]][wr[1]] == target && playable(wc[2], wr[2], true))
                        return play(wc[2], wr[2]);
                    if (b[wc[3]][wr[3]] + b[wc[2]][wr[2]] == target && playable(wc[1], wr[1], true))
                        return play(wc[1], wr[1]);
                }
        }
        moved = 'n';
        return false;
    }

    bool findsplit(int target)
    {
        for (int direction = 0; direction < 3; ++direction) {
            const int dr = direction == 0 ? 0 : direction == 1 ? 1 : -1;
            const int first = direction == 2 ? 2 : 0;
            const int last = direction == 1 ? 3 : 5;
            for (int c = 0; c <= 4; ++c)
                for (int r = first; r <= last; ++r)
                    if (b[c][r] + b[c + 2][r + 2 * dr] == target && playable(c + 1, r + dr, true))
                        return play(c + 1, r + dr);
        }
        moved = 'n';
        return false;
    }

    bool findgap(int target)
    {
        for (int direction = 0; direction < 3; ++direction)
            for (int c = 0; c <= 3; ++c)
                for (int r = firstRow(direction); r <= lastRow(direction); ++r) {
                    int wc[4], wr[4];
                    window(direction, c, r, wc, wr);
                    if (b[wc[0]][wr[0]] != target || b[wc[3]][wr[3]] != target)
                        continue;
                    if (b[wc[1]][wr[1]] != 0 || b[wc[1]][wr[1] + 1] == 0)
                        continue;
                    if (b[wc[2]][wr[2]] != 0 || b[wc[2]][wr[2] + 1] == 0)
                        continue;
                    if (d[wc[1]][wr[1]] == 0)
                        return play(wc[1], wr[1]);
                    if (d[wc[2]][wr[2]] == 0)
                        return play(wc[2], wr[2]);
                }
        if (target == 10) {
            if (level == Level::difficult)
                centermove();
            else
                randommove();
            return false;
        }
        moved = 'n';
        return false;
    }

    // Column 5 last, only when the usual six columns give nothing.
    void centermove()
    {
        for (int c : {3, 2, 4, 1, 6, 0, 5})
            for (int r = 5; r >= 0; --r)
                if (b[c][r] == 0 && b[c][r + 1] != 0 && d[c][r] == 0) {
                    movecol = c;
                    moverow = r;
                    placecomp();
                    checkfourRed();
                    return;
                }
    }

    void randommove()
    {
        bool anyColumn = false, anyUnmarked = false;
        for (int c = 0; c < 7; ++c)
            for (int r = 5; r >= 0; --r)
                if (b[c][r] == 0) {
                    anyColumn = true;
                    anyUnmarked = anyUnmarked || d[c][r] == 0;
                    break;
                }
        if (!anyColumn)
            return;
        for (;;) {
            const int k = static_cast<int>(random->next() * 10);
            if (k == 7 || k == 8 || k == 9)
                continue;
            int row = -1;
            for (int r = 5; r >= 0; --r)
                if (b[k][r] == 0) {
                    row = r;
                    break;
                }
            if (row < 0)
                continue;
            if (anyUnmarked && d[k][row] == 1)
                continue;
            b[k][row] = 1;
            checkfourRed();
            return;
        }
    }

    void computerTurn()
    {
        if (gameon == 'n')
            return;
        if (level == Level::easy) {
            randommove();
            return;
        }
        if (findthree(3) || findthree(30))
            return;
        markdanger();
        if (findpair(2) || findpair(20) || findsplit(2) || findsplit(20) || findgap(1))
            return;
        findgap(10);
    }
};

void copyPosition(const GameState &state, Model &model)
{
    for (int c = 0; c < 7; ++c) {
        for (int r = 0; r < 8; ++r)
            model.b[c][r] = state.board.at(c, r);
        for (int r = 0; r < 6; ++r)
            model.d[c][r] = state.danger.marked(c, r) ? 1 : 0;
    }
}

// Empty when the two agree, otherwise what differs.
std::string difference(const GameState &state, const Model &model, long draws, long modelDraws)
{
    std::string found;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 6; ++r) {
            if (state.board.at(c, r) != model.b[c][r])
                found += " board at " + std::to_string(c) + "," + std::to_string(r) + ";";
            if (state.danger.marked(c, r) != (model.d[c][r] == 1))
                found += " danger at " + std::to_string(c) + "," + std::to_string(r) + ";";
        }
    if (state.gameon != model.gameon)
        found += " gameon;";
    if (state.moved != model.moved)
        found += " moved;";
    if (state.movecol != model.movecol || state.moverow != model.moverow)
        found += " movecol/moverow;";
    if (state.tallies.comptally != model.comptally || state.tallies.drawtally != model.drawtally)
        found += " tallies;";
    if (model.lost && state.whowon != "You Lose")
        found += " result;";
    if (model.drawn && state.whowon != "Draw!")
        found += " result;";
    if (draws != modelDraws)
        found += " number of draws;";
    return found;
}

// The cell a model tactic played on its own copy of the position, if it played.
template <typename Tactic> std::optional<Cell> modelChoice(const Model &position, Tactic tactic)
{
    Model copy = position;
    copy.moved = '?';
    tactic(copy);
    if (copy.moved != 'y')
        return std::nullopt;
    return Cell{static_cast<std::int16_t>(copy.movecol), static_cast<std::int16_t>(copy.moverow)};
}

// A position with the counters stacked from the bottom of each column and flags anywhere.
void randomPosition(SeededRandom &random, GameState &state)
{
    state.board.clear();
    state.danger.clear();
    const int fill = static_cast<int>(random.next() * 43);
    for (int counter = 0; counter < fill; ++counter) {
        const int column = static_cast<int>(random.next() * columns);
        if (const auto row = landingrow(state.board, column))
            state.board.set(column, *row, random.next() < 0.5 ? red : yellow);
    }
    const double markChance = random.next() * 0.3;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            if (random.next() < markChance)
                state.danger.mark(column, row);
}

// Level plans: a fixed level, or a new level drawn before every computer turn.
enum class Plan { easy, medium, difficult, changing };

} // namespace

class OpponentReferenceTest : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithPlainModel_data();
    void agreesWithPlainModel();
    void tacticsAgreeOnRandomPositions();
};

void OpponentReferenceTest::agreesWithPlainModel_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<int>("games");
    QTest::newRow("easy") << static_cast<int>(Plan::easy) << 1000;
    QTest::newRow("medium") << static_cast<int>(Plan::medium) << 3000;
    QTest::newRow("difficult") << static_cast<int>(Plan::difficult) << 3000;
    QTest::newRow("level changed between turns") << static_cast<int>(Plan::changing) << 3000;
}

void OpponentReferenceTest::agreesWithPlainModel()
{
    QFETCH(int, plan);
    QFETCH(int, games);
    SeededRandom human(20240601u + static_cast<std::uint32_t>(plan));
    long turns = 0;
    for (int game = 0; game < games; ++game) {
        GameState state;
        chooseOnePlayer(state);
        const std::uint32_t seed = 1000u * static_cast<std::uint32_t>(plan) + static_cast<std::uint32_t>(game);
        CountingRandom random(seed);
        CountingRandom modelRandom(seed);
        ScriptedSettings settings({Level::medium});
        Computer computer(settings, random);
        Model model;
        model.random = &modelRandom;
        model.movecol = state.movecol;
        model.moverow = state.moverow;

        while (state.gameon != 'n') {
            int column = static_cast<int>(human.next() * columns);
            while (columnFull(state.board, column))
                column = (column + 1) % columns;
            Level level = plan == static_cast<int>(Plan::easy)     ? Level::easy
                          : plan == static_cast<int>(Plan::medium) ? Level::medium
                          : plan == static_cast<int>(Plan::difficult)
                              ? Level::difficult
                              : static_cast<Level>(static_cast<int>(human.next() * 3));
            settings.levels = {level};
            model.level = level;

            // The human's counter, then the model's turn on the same position.
            state.board.set(column, *landingrow(state.board, column), yellow);
            checkfour(state, 40);
            const std::string position = toText(state.board) + "\n\n" + toText(state.danger);
            copyPosition(state, model);
            model.gameon = state.gameon;
            model.lost = model.drawn = false;
            computer.computerTurn(state);
            model.computerTurn();
            ++turns;

            const std::string differs = difference(state, model, random.used, modelRandom.used);
            if (!differs.empty())
                QFAIL(qPrintable(QString::fromStdString(
                    "game " + std::to_string(game) + ", after the human's counter in column " + std::to_string(column) +
                    ":\n" + position + "\ndiffers in:" + differs + "\nboard now:\n" + toText(state.board))));
            model.comptally = state.tallies.comptally;
            model.drawtally = state.tallies.drawtally;
        }
    }
    QVERIFY(turns > games * 5);
}

void OpponentReferenceTest::tacticsAgreeOnRandomPositions()
{
    SeededRandom random(77u);
    int found = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        GameState state;
        randomPosition(random, state);
        Model model;
        copyPosition(state, model);
        model.level = Level::difficult; // findgap 10 ends in centermove on the model's copy
        const Board &board = state.board;
        const DangerMap &danger = state.danger;
        const QString where = QString::fromStdString("\n" + toText(board) + "\n\n" + toText(danger));

        for (std::int16_t target : {3, 30}) {
            const auto cell = findthree(board, target);
            QVERIFY2(cell == modelChoice(model, [&](Model &m) { m.findthree(target); }), qPrintable(where));
            found += cell.has_value();
        }
        for (std::int16_t target : {2, 20}) {
            QVERIFY2(findpair(board, danger, target) == modelChoice(model, [&](Model &m) { m.findpair(target); }),
                     qPrintable(where));
            QVERIFY2(findsplit(board, danger, target) == modelChoice(model, [&](Model &m) { m.findsplit(target); }),
                     qPrintable(where));
        }
        for (std::int16_t target : {1, 10}) {
            QVERIFY2(findgap(board, danger, target) == modelChoice(model, [&](Model &m) { m.findgap(target); }),
                     qPrintable(where));
        }

        DangerMap marked = danger;
        markdanger(board, marked);
        Model modelMarked = model;
        modelMarked.markdanger();
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
                QVERIFY2(marked.marked(column, row) == (modelMarked.d[column][row] == 1), qPrintable(where));

        if (!boardFull(board)) {
            // Cells compared as column * 10 + row, -1 for none.
            const auto code = [](std::optional<Cell> cell) { return cell ? cell->column * 10 + cell->row : -1; };
            Model center = model;
            center.movecol = -1;
            center.centermove();
            QVERIFY2(code(centermove(board, danger)) ==
                         (center.movecol < 0 ? -1 : center.movecol * 10 + center.moverow),
                     qPrintable(where));

            const std::uint32_t seed = static_cast<std::uint32_t>(trial);
            CountingRandom draws(seed), modelDraws(seed);
            Model chance = model;
            chance.random = &modelDraws;
            chance.randommove();
            int modelRandomCell = -1;
            for (int column = 0; column < columns; ++column)
                for (int row = 0; row < rows; ++row)
                    if (chance.b[column][row] != model.b[column][row])
                        modelRandomCell = column * 10 + row;
            QVERIFY2(code(randommove(board, danger, draws)) == modelRandomCell, qPrintable(where));
            QCOMPARE(draws.used, modelDraws.used);
        }
    }
    QVERIFY(found > 1000);
}

QTEST_APPLESS_MAIN(OpponentReferenceTest)
#include "test_opponent_reference.moc"
