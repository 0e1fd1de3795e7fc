#include "generator.h"

#include <array>

#include "model/plaingame.h"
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
        const std::int16_t own = model::mover(state);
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
    return static_cast<Level>(below(engine, levelCount));
}

void OperationGenerator::newGame()
{
    human = below(engine, 2) == 0 ? &uniform : &greedy;
}

Operation OperationGenerator::next(const GameState &state)
{
    // Chances in thousandths, in the order of `commands`: during a game a command now and then,
    // after its end mostly the commands that start the next one, with some input that must be
    // refused first. The mode items come both with their mode in force, where they must do nothing,
    // and with the other one.
    static constexpr std::array<Operation::Kind, 6> commands{
        Operation::Kind::newgame,         Operation::Kind::switchMode, Operation::Kind::chooseOnePlayer,
        Operation::Kind::chooseTwoPlayer, Operation::Kind::reset,      Operation::Kind::level};
    using Chances = std::array<int, commands.size()>;
    const bool fresh = state.gameon == ' ' && state.board == Board{};
    const Chances chances = fresh                 ? Chances{0, 300, 150, 50, 20, 60}
                            : state.gameon == 'n' ? Chances{300, 150, 50, 50, 100, 100}
                                                  : Chances{8, 6, 5, 5, 15, 40};
    int draw = below(engine, 1000);
    for (std::size_t index = 0; index < commands.size(); ++index)
        if ((draw -= chances[index]) < 0) {
            Operation chosen = operation(commands[index]);
            if (chosen.kind == Operation::Kind::level)
                chosen.level = static_cast<Level>(below(engine, levelCount));
            return chosen;
        }
    Operation chosen = operation(Operation::Kind::column);
    chosen.column = human->column(state);
    return chosen;
}

} // namespace dropline::selfplay
