// dropline-movebench: the time of whole moves through the real window, on the offscreen platform.
// A move here is what a player waits for: the click delivered to the window, the human's counter,
// the computer's reply, and the repaint that puts both counters on the screen.
//
// Each iteration plays one whole game against the computer at Difficult, whose replies follow
// from the position alone, so every iteration plays the same game: New Game, then the human's
// clicks, each followed by the repaint the event loop would do next. A game has to be played in
// full because a move cannot be taken back; its cost per move is the iteration's time divided by
// the moves the game prints, New Game included. Run with -iterations N, -minimumvalue or -callgrind
// as with any Qt Test benchmark.

#include <array>
#include <memory>
#include <utility>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "game/board.h"
#include "tests/support/windowhelpers.h"
#include "ui/imagecontrol.h"
#include "ui/mainwindow.h"
#include "ui/optionsdialog.h"

namespace {

// The human's columns, tried in turn; a full column is passed over, so the game runs to its end.
constexpr std::array<int, 7> preference{3, 2, 4, 1, 5, 0, 6};

// The name of a column, as cell() takes it.
constexpr char columnName(int column)
{
    return static_cast<char>('a' + column);
}

// Counts the paints of the controls it watches.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class MoveBench : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeGameAgainstTheComputer_data();
    void wholeGameAgainstTheComputer();

private:
    // A left click at the middle of a cell of the column, delivered to the window as the platform
    // delivers it, then the window's pending repaint, done now.
    void click(int column);
    void repaint();
    // The human's next column under `preference`, or -1 when the game is over.
    int nextColumn() const;
    // New Game and then the whole game; the number of human moves.
    int playGame();

    std::unique_ptr<Form1> window;
    bool wholeWindow = false;
};

void MoveBench::init()
{
    window = std::make_unique<Form1>([] { return std::uint32_t{0}; });
    window->setBeep([] { QFAIL("the scripted game makes no refused move"); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->findChild<QPushButton *>("player1or2")->click();
    window->optionsDialog()->findChild<QRadioButton *>("difficult")->click();
    repaint();
}

void MoveBench::cleanup()
{
    window.reset();
}

void MoveBench::click(int column)
{
    // The bottom cell is on the screen in either layout, whatever the screen's size.
    const ImageControl *target = cell(*window, columnName(column), 5);
    const QPoint middle = target->mapTo(window.get(), target->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
    repaint();
}

// What changed, as the event loop repaints it; or, for a bound above that, the whole window.
void MoveBench::repaint()
{
    if (wholeWindow)
        window->repaint();
    else
        QCoreApplication::sendPostedEvents(window.get(), QEvent::UpdateRequest);
}

int MoveBench::nextColumn() const
{
    const dropline::GameState &state = window->game();
    if (state.gameon == 'n')
        return -1;
    for (int column : preference)
        if (!dropline::columnFull(state.board, column))
            return column;
    return -1;
}

int MoveBench::playGame()
{
    window->findChild<QPushButton *>("newgame")->click();
    repaint();
    int moves = 0;
    for (int column = nextColumn(); column >= 0; column = nextColumn()) {
        click(column);
        ++moves;
    }
    return moves;
}

void MoveBench::wholeGameAgainstTheComputer_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::newRow("repainting what changed") << false;
    QTest::newRow("repainting the whole window") << true;
}

void MoveBench::wholeGameAgainstTheComputer()
{
    QFETCH(bool, wholeWindow);
    this->wholeWindow = wholeWindow;
    // Unmeasured first: a move repaints both its cells, and one game shows how the game ends.
    PaintCounter counter;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            cell(*window, columnName(column), row)->installEventFilter(&counter);
    click(preference[0]);
    int counters = 0;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            counters += window->game().board.occupied(column, row);
    QCOMPARE(window->game().board.at(preference[0], 5), dropline::yellow);
    QCOMPARE(counters, 2);
    if (wholeWindow)
        QVERIFY(counter.paints >= dropline::columns * dropline::rows);
    else
        QCOMPARE(counter.paints, 2);
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            cell(*window, columnName(column), row)->removeEventFilter(&counter);

    const int moves = playGame();
    const dropline::GameState ended = window->game();
    QVERIFY(moves > 0);
    static bool told = false; // the benchmark runs this function more than once
    if (!std::exchange(told, true))
        qInfo("one game: %d human moves, each with the computer's reply", moves);

    int played = 0;
    QBENCHMARK
    {
        played = playGame();
    }
    QCOMPARE(played, moves);
    // The same game to its end; only the tallies have counted on.
    QVERIFY(window->game().board == ended.board);
    QCOMPARE(window->game().whowon, ended.whowon);
}

QTEST_MAIN(MoveBench)
#include "movebench.moc"
