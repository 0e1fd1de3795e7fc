#include "generator.h"

#include <array>

#include "model/plainrules.h"

namespace dropline::selfplay {

namespace {

int below(std::mt19937_64 &engine, int bound)
{
    return static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(engine));
}

// The column whose landing cell completes four of the colour, if any.
std::optional<int> completing(const Board &board, std::int16_t colour)
{
    for (int column = 0; column < columns; ++column)
        if (const auto row = model::lowestEmpty(board, column)) {
            Board trial = board;
            trial.set(column, *row, colour);
            if (model::fourInALine(trial, colour))
                return column;
        }
    return std::nullopt;
}

Operation operation(Operation::Kind kind)
{
    Operation chosen;
    chosen.kind = kind;
    return chosen;
}

} // namespace

int SimulatedHuman::column(const GameState &state)
{
    if (style == Style::greedy) {
        const std::int16_t own = oneplayer(state) || state.turn == Colour::yellow ? yellow : red;
        if (const auto win = completing(state.board, own))
            return *win;
        if (const auto block = completing(state.board, model::opponentOf(own)))
            return *block;
    }
    return below(engine, columns);
}

int SimulatedHuman::openColumn(const GameState &state)
{
    int column = this->column(state);
    while (state.board.at(column, 0) != empty)
        column = below(engine, columns);
    return column;
}

OperationGenerator::OperationGenerator(std::mt19937_64 &engine)
    : engine(engine), uniform(SimulatedHuman::Style::uniform, engine), greedy(SimulatedHuman::Style::greedy, engine),
      human(&uniform)
{
}

Level OperationGenerator::startLevel()
{
    return static_cast<Level>(below(engine, 3));
}

void OperationGenerator::newGame()
{
    human = below(engine, 2) == 0 ? &uniform : &greedy;
}

Operation OperationGenerator::next(const GameState &state)
{
    // Chances in thousandths: during a game a command now and then, after its end mostly the commands
    // that start the next one, with some input that must be refused first.
    struct Chances {
        int newgame, switchMode, reset, level;
    };
    const bool fresh = state.gameon == ' ' && state.board == Board{};
    const Chances chances = fresh                 ? Chances{0, 500, 20, 60}
                            : state.gameon == 'n' ? Chances{350, 200, 100, 100}
                                                  : Chances{8, 8, 15, 40};
    int draw = below(engine, 1000);
    if ((draw -= chances.newgame) < 0)
        return operation(Operation::Kind::newgame);
    if ((draw -= chances.switchMode) < 0)
        return operation(Operation::Kind::switchMode);
    if ((draw -= chances.reset) < 0)
        return operation(Operation::Kind::reset);
    if ((draw -= chances.level) < 0) {
        Operation chosen = operation(Operation::Kind::level);
        chosen.level = static_cast<Level>(below(engine, 3));
        return chosen;
    }
    Operation chosen = operation(Operation::Kind::column);
    chosen.column = static_cast<std::int8_t>(human->column(state));
    return chosen;
}

} // namespace dropline::selfplay
