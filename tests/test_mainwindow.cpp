// The main window driven by real clicks and keys: its controls, layouts, moves, menus and exit.

#include <memory>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtMath>

#include "support/boardprinting.h"
#include "support/playedgames.h"
#include "support/windowhelpers.h"
#include "ui/layout.h"
#include "ui/optionsdialog.h"

namespace {

// Drives the real main window with synthetic clicks, keys, menu triggers and state changes, then
// compares what it shows and the game it holds with expectations written out by hand. Qt Test runs
// init and cleanup around every test function and every data row, so each starts from a newly
// opened, maximized window with an empty two-player board. Input goes in through helpers such as
// clickColumn and playKeys; results come back as control pictures, label texts, the beep count and
// window->game(). Controls are looked up by object name, so renaming one in the window breaks the
// lookups here.
QString label(const Form1 &window, const char *name)
{
    return named<QLabel>(window, name)->text();
}

} // namespace

// QObject has to be the first base for moc. The fixture is inherited privately, which still lets
// every test use window, beeps and the helpers directly.
class MainWindowTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    // Runs even when a failed QVERIFY has returned early from the test, so no test has to tidy up
    // after itself.
    void cleanup() { closeWindow(); }

    void startsMaximizedInTwoPlayerMode();
    void picturesAreSharpOnDenseScreens();
    // Qt Test pairs this with layoutFollowsWindowState by the _data suffix and runs that test once
    // for each row added here.
    void layoutFollowsWindowState_data();
    void layoutFollowsWindowState();
    void talliesStandInTheirFrame_data();
    void talliesStandInTheirFrame();
    void restoredClientArea();
    void tabOrder();
    void twoPlayerGameToAWinWithTheMouse();
    void twoPlayerGameToADrawWithTheKeys();
    void fullColumnBeepsAndChangesNothing();
    void keysReachTheGameFromAFocusedButton_data();
    void keysReachTheGameFromAFocusedButton();
    void newGameGivesYellowTheFirstMove();
    void modeMenuItems();
    void computerAnswersInTheSameClick();
    void humanWinGetsNoReply();
    void seedsFromTheClockAtStartAndAtEachAbout();
    void frameBarsIgnoreClicks();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
};

// Sends no input at all, so it pins down the starting state that the other tests build on.
void MainWindowTest::startsMaximizedInTwoPlayerMode()
{
    QVERIFY(window->isMaximized());
    QCOMPARE(window->windowTitle(), QStringLiteral("Dropline - 2 Player"));
    QVERIFY(action(*window, "twoplayer")->isChecked());
    QVERIFY(!action(*window, "oneplayer")->isChecked());
    // The button names the mode a click would switch to, not the one in force, so it reads 1
    // Player while two are playing.
    QCOMPARE(window->findChild<QPushButton *>("player1or2")->text(), QStringLiteral("1 &Player"));
    QCOMPARE(window->focusWidget(), window->findChild<QPushButton *>("newgame"));

    ImageControl *current = image(*window, "current");
    QVERIFY(current->isVisible());
    QVERIFY(shows(*window, current, "yellowcounter"));
    QCOMPARE(current->pos(), QPoint(px(6960), px(960)));
    // Columns run from a to g, and row 0 is the top one, so a counter dropped into an empty column
    // lands in row 5.
    for (char column = 'a'; column <= 'g'; ++column)
        for (int row = 0; row < 6; ++row)
            QVERIFY(shows(*window, cell(*window, column, row), "vacant"));

    QVERIFY(!window->findChild<QLabel *>("whowon")->isVisible());
    QVERIFY(!window->findChild<QGroupBox *>("totalwins")->isVisible());
    QVERIFY(!window->findChild<QPushButton *>("reset")->isVisible());
    // isHidden asks whether the control itself is hidden, whatever its parent does. The lookup is
    // tested first so that a missing control fails by name instead of crashing.
    for (const char *store : {"vacant", "yellow", "red", "yellowcounter", "redcounter", "user", "comp"})
        QVERIFY2(image(*window, store) && image(*window, store)->isHidden(), store);
    // The pictures are really there, each at its own size.
    const auto size = [this](const char *name) {
        // The size is taken after dividing by the picture's own density: 96 x 96 pixels at density
        // 2 count as 48 x 48, so the same numbers hold on every screen scale.
        return image(*window, name)->picture().deviceIndependentSize().toSize();
    };
    QCOMPARE(cell(*window, 'a', 0)->picture().deviceIndependentSize().toSize(), QSize(48, 48));
    QCOMPARE(size("yellow"), QSize(48, 48));
    QCOMPARE(size("red"), QSize(48, 48));
    QCOMPARE(size("current"), QSize(32, 32));
    QCOMPARE(size("redcounter"), QSize(32, 32));
    QCOMPARE(size("Image1"), QSize(343, 8));
    QCOMPARE(size("Image4"), QSize(8, 304));
    // The user picture stays empty until one-player mode is chosen; modeMenuItems checks that it
    // then holds yellow.
    QVERIFY(image(*window, "user")->picture().isNull());
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0x00C0C0));
}

// Run again by CTest with the screen scaled by 1.25, 1.5 and 2. A picture is sharp when it has at
// least as many pixels as the screen gives its place, so that it is never scaled up on the way: on a
// dense screen that is the drawing at twice the size, which fills the same place at its own density.
void MainWindowTest::picturesAreSharpOnDenseScreens()
{
    const qreal ratio = qApp->devicePixelRatio();
    const std::pair<const ImageControl *, QSize> places[] = {
        {cell(*window, 'c', 2), {48, 48}}, {image(*window, "current"), {32, 32}}, {image(*window, "Image3"), {343, 8}}};
    for (const auto &[control, place] : places) {
        const QPixmap &picture = control->picture();
        // The place is checked before the pixels, since a large picture with the wrong density
        // would have pixels enough and still fill the wrong area.
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(place));
        // Rounded up because a partly covered pixel still needs drawing: at 1.25 the bar is 343 *
        // 1.25 = 428.75 pixels wide, so the picture must have at least 429.
        const QSize screenPixels(qCeil(place.width() * ratio), qCeil(place.height() * ratio));
        QVERIFY2(picture.width() >= screenPixels.width() && picture.height() >= screenPixels.height(),
                 qPrintable(QStringLiteral("%1: a picture of %2 x %3 pixels scaled up to %4 x %5")
                                .arg(control->objectName())
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(screenPixels.width())
                                .arg(screenPixels.height())));
    }
}

// The positions and sizes here are written out afresh, so a slip in the window's own table shows.
// The result's height follows its text, so only its width is given.
void MainWindowTest::layoutFollowsWindowState_data()
{
    QTest::addColumn<QString>("name");
    // An index of 0 or more is a row on the board, with the name giving the column letter; -1
    // means the name is the control's own object name.
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("maximized");
    QTest::addColumn<QPoint>("normal");
    QTest::addColumn<QSize>("size");
    // Cells step by 720 twips from the first one: column d, three steps on, is at 1080 + 3 * 720 =
    // 3240 maximized and 240 + 3 * 720 = 2400 normal.
    QTest::newRow("a row 0") << "a" << 0 << QPoint(1080, 1080) << QPoint(240, 240) << QSize(720, 720);
    QTest::newRow("d row 3") << "d" << 3 << QPoint(3240, 3240) << QPoint(2400, 2400) << QSize(720, 720);
    QTest::newRow("g row 5") << "g" << 5 << QPoint(5400, 4680) << QPoint(4560, 3840) << QSize(720, 720);
    QTest::newRow("Image1") << "Image1" << -1 << QPoint(1080, 960) << QPoint(240, 120) << QSize(5145, 120);
    QTest::newRow("Image2") << "Image2" << -1 << QPoint(960, 960) << QPoint(120, 120) << QSize(120, 4560);
    QTest::newRow("Image3") << "Image3" << -1 << QPoint(1080, 5400) << QPoint(240, 4560) << QSize(5145, 120);
    QTest::newRow("Image4") << "Image4" << -1 << QPoint(6120, 960) << QPoint(5280, 120) << QSize(120, 4560);
    // The buttons do not shift by the same amount as the board: this one moves 1320 across and 960
    // down between layouts, the cells 840 each way. Both positions are therefore spelled out in
    // every row.
    QTest::newRow("newgame") << "newgame" << -1 << QPoint(7320, 3960) << QPoint(6000, 3000) << QSize(1335, 495);
    QTest::newRow("player1or2") << "player1or2" << -1 << QPoint(7320, 4680) << QPoint(6000, 3600) << QSize(1335, 495);
    QTest::newRow("exitbttn") << "exitbttn" << -1 << QPoint(7320, 5400) << QPoint(6000, 4200) << QSize(1335, 495);
    QTest::newRow("current") << "current" << -1 << QPoint(6960, 960) << QPoint(5760, 120) << QSize(480, 480);
    // The height of 0 is only a filler; the test reads just the width for this control.
    QTest::newRow("whowon") << "whowon" << -1 << QPoint(6960, 960) << QPoint(5520, 120) << QSize(2115, 0);
    QTest::newRow("totalwins") << "totalwins" << -1 << QPoint(6600, 2640) << QPoint(5520, 1800) << QSize(2295, 975);
    QTest::newRow("reset") << "reset" << -1 << QPoint(7920, 3120) << QPoint(6840, 2280) << QSize(855, 375);
}

// Walks one control through maximized, normal, resized and minimized states. The rule is that
// maximized and normal each have a fixed layout, while minimizing keeps whichever came before.
void MainWindowTest::layoutFollowsWindowState()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QPoint, maximized);
    QFETCH(QPoint, normal);
    QFETCH(QSize, size);
    QWidget *control = index >= 0 ? cell(*window, name.at(0).toLatin1(), index) : window->findChild<QWidget *>(name);
    QVERIFY(control);
    if (name == QLatin1String("whowon")) {
        playKeys(*window, yellowWinsUpColumnOne); // so that the result shows
        QCOMPARE(control->width(), px(size.width()));
    } else {
        QCOMPARE(control->size(), pixels(size));
    }

    QCOMPARE(control->pos(), pixels(maximized));
    window->showNormal();
    QCOMPARE(control->pos(), pixels(normal));
    window->resize(window->size() + QSize(200, 150)); // dragging the border moves nothing
    QCOMPARE(control->pos(), pixels(normal));
    // Minimizing is tried here from normal and again below from maximized. A window that gave the
    // minimized state a layout of its own would fail at least one of the two.
    window->showMinimized();
    QCOMPARE(control->pos(), pixels(normal));
    window->showMaximized();
    QCOMPARE(control->pos(), pixels(maximized));
    window->showMinimized();
    QCOMPARE(control->pos(), pixels(maximized));
    // Coming back from minimized must apply the normal layout, although the last one in force was
    // the maximized one.
    window->showNormal();
    QCOMPARE(control->pos(), pixels(normal));
}

// The tally labels stand within their frame, the two modes' labels on top of each other.
void MainWindowTest::talliesStandInTheirFrame_data()
{
    QTest::addColumn<QString>("name");
    // Given as left, top, width and height, measured from the corner of the frame and not of the
    // window.
    QTest::addColumn<QRect>("twips");
    QTest::newRow("yellow_") << "yellow_" << QRect(120, 240, 1335, 255);
    QTest::newRow("red_") << "red_" << QRect(120, 480, 1335, 255);
    QTest::newRow("player_") << "player_" << QRect(120, 240, 1335, 255);
    QTest::newRow("comp_") << "comp_" << QRect(120, 480, 1335, 255);
    // Draws are counted in both modes, so this label has a line to itself below the two shared
    // ones.
    QTest::newRow("draw_") << "draw_" << QRect(120, 720, 975, 255);
}

void MainWindowTest::talliesStandInTheirFrame()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *label = window->findChild<QLabel *>(name);
    QVERIFY(label);
    // Geometry is relative to the parent, so the numbers below mean something only once the parent
    // is known to be the frame.
    QCOMPARE(label->parentWidget(), window->findChild<QWidget *>("totalwins"));
    QCOMPARE(label->geometry(), pixels(twips));
}

void MainWindowTest::restoredClientArea()
{
    window->showNormal();
    // The platform restores the geometry in its own time.
    QTRY_COMPARE(window->centralWidget()->size(), QSize(px(7920), px(4815)));
    // The client area, below the menu bar, is what stands at its place on the screen.
    QCOMPARE(window->centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(px(675), px(1410)));
    // The bottom edge of the menu bar must meet the same screen point as the top of the client
    // area, which leaves no gap between them.
    QCOMPARE(window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())), QPoint(px(675), px(1410)));
}

void MainWindowTest::tabOrder()
{
    // Without an active window there is no focus widget, and the key clicks below would have
    // nothing to go to.
    activateWindow();
    // Each Tab is sent to whichever control holds the focus at that moment, so the list records
    // the real chain, step by step.
    const auto tabs = [](int count) {
        QStringList visited;
        for (int press = 0; press < count; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    };
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("newgame"));
    // Three presses come full circle, which also proves that the hidden reset button is passed
    // over. The next walk relies on ending at newgame.
    QCOMPARE(tabs(3), QStringList({"player1or2", "exitbttn", "newgame"}));

    window->optionsDialog()->findChild<QCheckBox *>("showwins")->click(); // reset shows with the tallies
    QCOMPARE(tabs(4), QStringList({"player1or2", "exitbttn", "reset", "newgame"}));
}

void MainWindowTest::twoPlayerGameToAWinWithTheMouse()
{
    ImageControl *current = image(*window, "current");
    // Yellow builds the bottom row from a; red answers on top each time. Clicks land anywhere in
    // a column.
    const std::array<char, 7> moves{'a', 'a', 'b', 'b', 'c', 'c', 'd'};
    // Even moves are yellow's, at a, b, c and d, which makes four along the bottom. Odd moves are
    // red's and land on top of the first three.
    for (std::size_t move = 0; move < moves.size(); ++move) {
        const bool yellowMoves = move % 2 == 0;
        QVERIFY(shows(*window, current, yellowMoves ? "yellowcounter" : "redcounter"));
        // The clicked row runs through 0 to 5 and back to 0, unrelated to where the counter lands:
        // move 0 clicks the top cell of a, yet yellow drops to row 5.
        clickColumn(*window, moves[move], int(move % 6));
    }
    QCOMPARE(beeps, 0);
    QVERIFY(shows(*window, cell(*window, 'a', 5), "yellow"));
    QVERIFY(shows(*window, cell(*window, 'b', 4), "red"));
    QVERIFY(shows(*window, cell(*window, 'b', 3), "vacant"));

    auto *whowon = window->findChild<QLabel *>("whowon");
    QVERIFY(whowon->isVisible());
    QCOMPARE(whowon->text(), QStringLiteral("Yellow Wins!"));
    QVERIFY(!current->isVisible());
    QVERIFY(shows(*window, current, "redcounter")); // the winning move passed the turn too
    QCOMPARE(label(*window, "yellow_"), QStringLiteral("Yellow: 1"));
    QCOMPARE(label(*window, "red_"), QStringLiteral("Red: 0"));
    QCOMPARE(whowon->width(), px(2115));
    // The text may wrap at this fixed width, so the label must be at least as tall as the wrapped
    // text needs.
    QVERIFY(whowon->height() >= whowon->heightForWidth(px(2115)));

    // Kept as a copy, so that it still holds the finished game when later input is compared with
    // it.
    const dropline::GameState ended = window->game();
    // Column g is empty, so only the end of the game can be the reason for refusal. Mouse and key
    // are each refused with one beep.
    clickColumn(*window, 'g');
    QTest::keyClick(window.get(), Qt::Key_4, Qt::NoModifier);
    QCOMPARE(beeps, 2);
    QCOMPARE(window->game(), ended);
}

void MainWindowTest::twoPlayerGameToADrawWithTheKeys()
{
    playKeys(*window, drawnGame);
    QCOMPARE(beeps, 0);
    QCOMPARE(window->findChild<QLabel *>("whowon")->text(), QStringLiteral("Draw!"));
    QVERIFY(window->findChild<QLabel *>("whowon")->isVisible());
    QVERIFY(!image(*window, "current")->isVisible());
    QCOMPARE(label(*window, "draw_"), QStringLiteral("Draws: 1"));
    // Every column is tried after the draw, and each of the seven keys must give its own beep.
    for (char key = '1'; key <= '7'; ++key)
        QTest::keyClick(window.get(), key);
    QCOMPARE(beeps, 7);
}

void MainWindowTest::fullColumnBeepsAndChangesNothing()
{
    // The colours alternate within the column, so no four in line arise and the game is still open
    // when it fills. Six moves also bring the turn back to yellow.
    for (int move = 0; move < 6; ++move)
        clickColumn(*window, 'c', 5);
    QCOMPARE(beeps, 0);
    const dropline::GameState full = window->game();
    QVERIFY(shows(*window, image(*window, "current"), "yellowcounter"));
    clickColumn(*window, 'c', 0);
    QTest::keyClick(window.get(), '3');
    QCOMPARE(beeps, 2);
    QCOMPARE(window->game(), full);
    // A refused move must not pass the turn.
    QVERIFY(shows(*window, image(*window, "current"), "yellowcounter"));
}

void MainWindowTest::keysReachTheGameFromAFocusedButton_data()
{
    QTest::addColumn<char>("key");
    // The column the key should drop into, counted from 0; -1 marks keys that must leave the board
    // alone.
    QTest::addColumn<int>("column");
    QTest::newRow("1 is column a") << '1' << 0;
    QTest::newRow("4 is column d") << '4' << 3;
    QTest::newRow("7 is column g") << '7' << 6;
    QTest::newRow("0 does nothing") << '0' << -1;
    QTest::newRow("8 does nothing") << '8' << -1;
    QTest::newRow("9 does nothing") << '9' << -1;
    QTest::newRow("a letter does nothing") << 'd' << -1;
}

void MainWindowTest::keysReachTheGameFromAFocusedButton()
{
    QFETCH(char, key);
    QFETCH(int, column);
    // Each pass ends with New Game, so the next starts on an empty board, where the landing row
    // always exists and the counter due is yellow. For key 4 that is column 3, row 5.
    for (const char *button : {"newgame", "player1or2", "exitbttn"}) {
        giveFocus(*window->findChild<QPushButton *>(button));
        const dropline::Board before = window->game().board;
        // Sent to the button itself and not to the window, so the key has to get past the control
        // that holds the focus.
        QTest::keyClick(window->findChild<QPushButton *>(button), key);
        dropline::Board expected = before;
        if (column >= 0)
            expected.set(column, *dropline::landingrow(before, column),
                         before == dropline::Board{} ? dropline::yellow : dropline::red);
        QCOMPARE(window->game().board, expected);
        window->findChild<QPushButton *>("newgame")->click();
    }
    // Keys outside 1 to 7 are ignored silently; a beep is kept for a column that cannot be played.
    QCOMPARE(beeps, 0);
    QVERIFY(window->isVisible());
}

void MainWindowTest::newGameGivesYellowTheFirstMove()
{
    // One move leaves red to play, so the indicator can show yellow afterwards only if the new
    // game resets the turn.
    clickColumn(*window, 'a');
    QVERIFY(shows(*window, image(*window, "current"), "redcounter"));
    action(*window, "menunew")->trigger();
    QVERIFY(shows(*window, image(*window, "current"), "yellowcounter"));
    QVERIFY(shows(*window, cell(*window, 'a', 5), "vacant"));
    clickColumn(*window, 'b');
    QVERIFY(shows(*window, cell(*window, 'b', 5), "yellow"));
}

void MainWindowTest::modeMenuItems()
{
    clickColumn(*window, 'd');
    const dropline::GameState underWay = window->game();
    // A move is already on the board, so an unwanted restart would show as a changed state.
    action(*window, "twoplayer")->trigger(); // the mode in force: nothing at all changes
    QCOMPARE(window->game(), underWay);
    QVERIFY(action(*window, "twoplayer")->isChecked());
    QVERIFY(!action(*window, "oneplayer")->isChecked());

    action(*window, "oneplayer")->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("Dropline - 1 Player"));
    QCOMPARE(window->findChild<QPushButton *>("player1or2")->text(), QStringLiteral("2 &Player"));
    QVERIFY(action(*window, "oneplayer")->isChecked());
    QVERIFY(!action(*window, "twoplayer")->isChecked());
    QVERIFY(shows(*window, cell(*window, 'd', 5), "vacant"));
    QVERIFY(shows(*window, image(*window, "user"), "yellow"));
    QVERIFY(shows(*window, image(*window, "comp"), "red"));

    // Triggering a checkable action can toggle it off when it is not in an exclusive group, so
    // choosing the same mode twice must leave the mark in place.
    action(*window, "oneplayer")->trigger();
    QVERIFY(action(*window, "oneplayer")->isChecked());
    window->findChild<QPushButton *>("player1or2")->click();
    QCOMPARE(window->windowTitle(), QStringLiteral("Dropline - 2 Player"));
    QVERIFY(action(*window, "twoplayer")->isChecked());
    QCOMPARE(beeps, 0);
}

// The checks follow the click with no waiting, so the reply has to be on the board before the
// click returns.
void MainWindowTest::computerAnswersInTheSameClick()
{
    playDifficult(*window);
    clickColumn(*window, 'a', 2);
    QVERIFY(shows(*window, cell(*window, 'a', 5), "user"));
    QVERIFY(shows(*window, cell(*window, 'd', 5), "comp"));
    // The string lists rows from the top, seven cells each: the human's Y is in column a and the
    // reply R in column d, both on the bottom row.
    QCOMPARE(window->game().board, dropline::board("......."
                                                   "......."
                                                   "......."
                                                   "......."
                                                   "......."
                                                   "Y..R..."));
    QVERIFY(shows(*window, image(*window, "current"), "yellowcounter"));
}

void MainWindowTest::humanWinGetsNoReply()
{
    playDifficult(*window);
    playKeys(*window, humanWinsAtDifficult);
    // The whole board is compared, so a red counter added after the winning move would fail here.
    QCOMPARE(window->game().board, dropline::board(humanWinAtDifficult));
    QCOMPARE(window->findChild<QLabel *>("whowon")->text(), QStringLiteral("You Win!"));
    QCOMPARE(label(*window, "player_"), QStringLiteral("Player: 1"));
    QCOMPARE(beeps, 0);
}

namespace {

// Five human moves at Easy, where every reply comes from the random generator.
dropline::Board playEasy(Form1 &window)
{
    // The button toggles the mode, so the window passed in must still be in two-player mode.
    window.findChild<QPushButton *>("player1or2")->click();
    window.optionsDialog()->findChild<QRadioButton *>("easy")->click();
    playKeys(window, "12345");
    return window.game().board;
}

} // namespace

// Equal seeds must give equal replies. The first window starts at 100 but opens About at 200, so
// its game must match one started at 200 and differ from one started at 100.
void MainWindowTest::seedsFromTheClockAtStartAndAtEachAbout()
{
    std::uint32_t now = 100;
    // The clock reads now by reference, so the new value assigned below is what the window sees at
    // its next reading.
    Form1 reseeded([&now] { return now; });
    now = 200;
    action(reseeded, "about_")->trigger();
    QVERIFY(reseeded.findChild<QWidget *>("Form2"));

    Form1 startedLater([] { return std::uint32_t{200}; });
    Form1 startedEarlier([] { return std::uint32_t{100}; });

    const dropline::Board replies = playEasy(reseeded);
    QCOMPARE(replies, playEasy(startedLater));
    // Shows that the seed really affects the replies; without this, the match above would prove
    // nothing.
    QVERIFY(replies != playEasy(startedEarlier));
}

void MainWindowTest::frameBarsIgnoreClicks()
{
    const dropline::GameState before = window->game();
    for (const char *bar : {"Image1", "Image2", "Image3", "Image4"}) {
        QVERIFY(!image(*window, bar)->isEnabled());
        QTest::mouseClick(image(*window, bar), Qt::LeftButton);
    }
    QCOMPARE(window->game(), before);
    QCOMPARE(beeps, 0);
}

void MainWindowTest::exitEndsTheProgram_data()
{
    // Either the object name of the control to use or close, which stands for closing the window
    // itself.
    QTest::addColumn<QString>("way");
    QTest::newRow("Exit button") << "exitbttn";
    QTest::newRow("Exit menu item") << "menuexit";
    QTest::newRow("closing the window") << "close";
}

void MainWindowTest::exitEndsTheProgram()
{
    QFETCH(QString, way);
    // Both dialogs are opened first, because leaving the program has to take them off the screen
    // along with the main window.
    action(*window, "options")->trigger();
    action(*window, "about_")->trigger();
    QWidget *options = window->findChild<QWidget *>("Form3");
    // The About box may be deleted when it closes. QPointer then turns null, and the last check
    // accepts either a deleted box or a hidden one.
    QPointer<QWidget> about = window->findChild<QWidget *>("Form2");
    QVERIFY(options && options->isVisible());
    QVERIFY(about && about->isVisible());
    if (way == QLatin1String("exitbttn"))
        window->findChild<QPushButton *>("exitbttn")->click();
    else if (way == QLatin1String("menuexit"))
        action(*window, "menuexit")->trigger();
    else
        window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!options->isVisible());
    QVERIFY(!about || !about->isVisible());
}

// Creates the QApplication that widgets need and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
