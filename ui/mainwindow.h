#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>

#include "game/gamestate.h"
#include "game/operation.h"
#include "opponent/computer.h"
#include "opponent/randomsource.h"
#include "runsettings.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class ImageControl;
class Form2;
class Form3;
class Announcer;

// The main window: the board, the turn indicator, the result, the tallies, the commands and the
// menu. It holds the state of play and sends every command to the game, then shows the state anew.
class Form1 final : public QMainWindow
{
    Q_OBJECT

public:
    // The clock gives the seconds since midnight that seed the computer's random moves.
    using Clock = std::function<std::uint32_t()>;
    static std::uint32_t secondsSinceMidnight();

    explicit Form1(Clock clock = &secondsSinceMidnight, QWidget *parent = nullptr);
    ~Form1() override;

    const dropline::GameState &game() const { return state; }
    // What the latest command placed, as the game said and the announcement told it.
    const dropline::Placed &latestPlaced() const { return placed; }

    // Refused input is answered with this, the platform's beep unless a test listens instead.
    void setBeep(std::function<void()> beep);

    // A scheme chosen in the Options dialog: the window takes its colours.
    void chooseScheme(const ColourScheme &scheme);

    // The Options dialog, made hidden at its first use.
    Form3 *optionsDialog();

    // The run's settings as they are now, whatever the dialog shows.
    const RunSettings &settings() const { return runSettings; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Every change of the run's settings: the window shows them anew, and tells a new scheme by its
    // name.
    void changeSettings(const RunSettings &changed);
    void applyScheme(const ColourScheme &scheme);

    void createStores();
    void createBoard();
    void createPanel();
    void createMenu();
    void setTabOrderAndFocus();
    void createSystemLook();

    // Commands
    void command(const dropline::Operation &operation);
    void column(int column);
    void showOptions();
    void showAbout();

    void applyLayout();
    void refresh();
    void seedRandom();

    dropline::GameState state;
    dropline::Placed placed;
    RunSettings runSettings;
    dropline::SeededRandom random;
    dropline::Computer computer{runSettings.level, random};
    std::function<void()> beep;
    Clock clock;

    // Hidden picture stores
    ImageControl *vacant = nullptr;
    ImageControl *yellow = nullptr;
    ImageControl *red = nullptr;
    ImageControl *yellowcounter = nullptr;
    ImageControl *redcounter = nullptr;
    ImageControl *user = nullptr;
    ImageControl *comp = nullptr;

    std::array<std::array<ImageControl *, 6>, 7> cells{}; // [column][row]
    ImageControl *current = nullptr;
    QLabel *whowon = nullptr;
    QPushButton *newgame = nullptr;
    QPushButton *player1or2 = nullptr;
    QPushButton *exitbttn = nullptr;
    QPushButton *reset = nullptr;
    QGroupBox *totalwins = nullptr;
    // yellow_, red_, player_, comp_ and draw_, in the order of the table in mainwindow.cpp
    std::array<QLabel *, 5> tallies{};

    QAction *oneplayer = nullptr;
    QAction *twoplayer = nullptr;

    std::unique_ptr<Announcer> announcer; // tells screen readers what each move and command did

    QPointer<Form3> form3;
    QPointer<Form2> form2;
};
