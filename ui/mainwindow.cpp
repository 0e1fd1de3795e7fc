#include "mainwindow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTime>

#include "aboutbox.h"
#include "accessibility.h"
#include "announcer.h"
#include "artwork.h"
#include "game/board.h"
#include "game/match.h"
#include "game/moves.h"
#include "imagecontrol.h"
#include "keypolicy.h"
#include "layout.h"
#include "optionsdialog.h"
#include "outlineonlystyle.h"
#include "spokencells.h"
#include "systemlook.h"

namespace {

// The tally labels of the frame totalwins, each with the words before its count and the mode
// whose tally it is; the draws are both modes'.
struct TallyLabel {
    const char *name;
    const char *prefix;
    std::int32_t dropline::Tallies::*count;
    std::optional<dropline::Mode> mode;
};

//: A tally's caption, before its count (up to 999) on one line of a small frame: keep it short,
//: and end it with a colon and a space.
constexpr std::array<TallyLabel, 5> tallyLabels{{
    {"yellow_", QT_TRANSLATE_NOOP("Form1", "Yellow: "), &dropline::Tallies::yellowtally, dropline::Mode::twoplayer},
    {"red_", QT_TRANSLATE_NOOP("Form1", "Red: "), &dropline::Tallies::redtally, dropline::Mode::twoplayer},
    {"player_", QT_TRANSLATE_NOOP("Form1", "Player: "), &dropline::Tallies::playertally, dropline::Mode::oneplayer},
    {"comp_", QT_TRANSLATE_NOOP("Form1", "Computer: "), &dropline::Tallies::comptally, dropline::Mode::oneplayer},
    {"draw_", QT_TRANSLATE_NOOP("Form1", "Draws: "), &dropline::Tallies::drawtally, std::nullopt},
}};

// The mode button names the mode it switches to.
//: The mode button's caption in two-player mode: it switches to one player against the computer.
//: The button is small; "&" marks its access key, unique among the window's buttons and menus.
constexpr const char *toOnePlayer = QT_TRANSLATE_NOOP("Form1", "1 &Player");
//: The mode button's caption in one-player mode: it switches to two players. Same button, same
//: room and the same access key as "1 &Player".
constexpr const char *toTwoPlayer = QT_TRANSLATE_NOOP("Form1", "2 &Player");

QString translated(const char *text)
{
    return QCoreApplication::translate("Form1", text);
}

QString tallyText(const TallyLabel &label, std::int32_t count)
{
    return translated(label.prefix) + QString::number(count);
}

// Reset stands in front of the frame, on the rows of its second pair of labels, at the same place
// within the frame in both layouts.
constexpr QPoint resetWithinFrame =
    placementOf(placements, "reset").maximized - placementOf(placements, "totalwins").maximized;
static_assert(resetWithinFrame == placementOf(placements, "reset").normal - placementOf(placements, "totalwins").normal,
              "Reset keeps its place on the frame in both layouts");

// How wide a tally label's text may be: the label's width, up to Reset where Reset covers it.
int roomForText(const FixedPlacement &label)
{
    QRect room = px(label.twips);
    const QRect covered = px(QRect(resetWithinFrame, placementOf(placements, "reset").size));
    if (room.intersects(covered))
        room.setRight(std::min(room.right(), covered.left() - 1));
    return room.width();
}

// What a cell holds, as the end of its name: nothing, a yellow counter or a red one.
//: What a cell holds, at the end of its name as a screen reader says it ("Column 4, row 1, empty").
constexpr std::array<const char *, 3> holdings{QT_TRANSLATE_NOOP("Form1", "empty"),
                                               QT_TRANSLATE_NOOP("Form1", "yellow"), QT_TRANSLATE_NOOP("Form1", "red")};

// A cell as a screen reader says it: "Column 4, row 1, yellow". The names are made once, as every
// refresh names the whole board again.
const QString &cellName(int column, int row, std::int16_t value)
{
    using Names = std::array<std::array<std::array<QString, 3>, dropline::rows>, dropline::columns>;
    static const Names names = [] {
        Names made;
        for (int c = 0; c < dropline::columns; ++c)
            for (int r = 0; r < dropline::rows; ++r)
                for (int holds = 0; holds < 3; ++holds)
                    //: A cell of the board as a screen reader names it: its column (1 to 7 from the
                    //: left), its row (1 to 6 up from the bottom) and what it holds.
                    made[c][r][holds] = QCoreApplication::translate("Form1", "Column %1, row %2, %3")
                                            .arg(spokenColumn(c))
                                            .arg(spokenRow(r))
                                            .arg(translated(holdings[holds]));
        return made;
    }();
    return names[column][row][value == dropline::red ? 2 : value == dropline::yellow ? 1 : 0];
}

// The settings with one of them changed.
template <typename Setting, typename Value>
RunSettings withSetting(RunSettings settings, Setting RunSettings::*setting, const Value &value)
{
    settings.*setting = value;
    return settings;
}

// Tools hear of every change of name, so a name that stays the same is not written again.
void setName(QWidget *control, const QString &text)
{
    if (control->accessibleName() != text)
        control->setAccessibleName(text);
}

} // namespace

Form1::Form1(Clock clock, QWidget *parent) : QMainWindow(parent), beep(&QApplication::beep), clock(std::move(clock))
{
    setObjectName(QStringLiteral("Form1"));
    installAccessibility();
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    leaveOutDecorations(client);
    setCentralWidget(client);

    createStores();
    createBoard();
    createPanel();
    createMenu();
    setTabOrderAndFocus();
    announcer = std::make_unique<Announcer>(client);

    // The whole first scheme, its text colour too: the system's text colour may be a light one, made
    // for a dark ground.
    applyScheme(*runSettings.scheme);
    createSystemLook();

    setWindowIcon(programIcon());
    seedRandom();

    // The characters "1" to "7" play their columns, whichever control has the focus, or none.
    new KeyPolicy(this, {.column = [this](int column) { this->column(column); }});

    // The restored window's client area lies below the menu bar.
    setGeometry(px(normalClientArea).adjusted(0, -menuBar()->sizeHint().height(), 0, 0));
    setWindowState(Qt::WindowMaximized);
    refresh();
    applyLayout();
}

Form1::~Form1() = default;

void Form1::setBeep(std::function<void()> listener)
{
    beep = std::move(listener);
}

void Form1::createStores()
{
    // The drawn pictures, then the two that take a copy of one when one-player mode begins.
    auto store = [this](const char *name, bool drawn = true) {
        auto *image = new ImageControl(QLatin1String(name), centralWidget(), ImageControl::Kind::decoration);
        if (drawn)
            image->setPicture(artwork(name));
        image->hide();
        return image;
    };
    vacant = store("vacant");
    yellow = store("yellow");
    red = store("red");
    yellowcounter = store("yellowcounter");
    redcounter = store("redcounter");
    user = store("user", false);
    comp = store("comp", false);
}

void Form1::createBoard()
{
    QWidget *client = centralWidget();
    const std::array<const char *, 4> bars{"bartop", "barleft", "barbottom", "barright"};
    for (int bar = 0; bar < 4; ++bar) {
        auto *image = new ImageControl(QStringLiteral("Image%1").arg(bar + 1), client, ImageControl::Kind::decoration);
        image->setPicture(artwork(bars[bar]));
        image->setEnabled(false);
    }

    static constexpr std::array<char, dropline::columns> names{'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row) {
            auto *cell = new ImageControl(QString(QLatin1Char(names[column])), client, ImageControl::Kind::button);
            cell->setProperty("index", row);
            cell->setKey(QString::number(spokenColumn(column)));
            //: What pressing a cell does, as a screen reader describes it; %1 is the column, 1 to 7.
            cell->setAccessibleDescription(tr("Drops a counter into column %1").arg(spokenColumn(column)));
            cell->setPicture(vacant->picture());
            connect(cell, &ImageControl::clicked, this, [this, column] { this->column(column); });
            cells[column][row] = cell;
        }

    current = new ImageControl(QStringLiteral("current"), client);
    current->setPicture(yellowcounter->picture());

    //: The result, shown large in place of the turn indicator, in a box a little wider than the
    //: board's right-hand margin: a short exclamation.
    whowon = new QLabel(QCoreApplication::translate("Result", "Yellow Wins!"), client);
    whowon->setObjectName(QStringLiteral("whowon"));
    whowon->setTextFormat(Qt::PlainText);
    whowon->setFont(QFont(QStringLiteral("Times New Roman"), 36, QFont::Bold));
    whowon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    whowon->setWordWrap(true);
    whowon->hide();
}

void Form1::createPanel()
{
    QWidget *client = centralWidget();
    auto button = [client](const char *name, const QString &caption) {
        auto *command = new QPushButton(caption, client);
        command->setObjectName(QLatin1String(name));
        command->resize(px(placementOf(placements, name).size));
        command->setAutoDefault(false);
        return command;
    };
    //: A button's caption, on a small button of fixed size. "&" marks the access key, unique among
    //: the window's buttons and menus; the spoken "The game is over..." names this key.
    newgame = button("newgame", tr("&New Game"));
    player1or2 = button("player1or2", translated(toOnePlayer));
    //: The button's caption and the File menu's last item: it ends the game. "&" marks the access
    //: key, unique among the window's buttons and menus and among the File menu's items.
    exitbttn = button("exitbttn", tr("&Exit"));

    //: The caption of the small frame that holds the tallies.
    totalwins = new QGroupBox(tr("Total Wins"), client);
    totalwins->setObjectName(QStringLiteral("totalwins"));
    totalwins->resize(px(placementOf(placements, "totalwins").size));
    totalwins->setAutoFillBackground(true);
    // The frame shows the scheme's ground as it is, without the shade the style fills a frame with.
    totalwins->setStyle(new OutlineOnlyStyle(totalwins));
    totalwins->hide();

    for (std::size_t at = 0; at < tallyLabels.size(); ++at) {
        auto *label = new QLabel(totalwins);
        label->setObjectName(QLatin1String(tallyLabels[at].name));
        label->setTextFormat(Qt::PlainText);
        place(label, placementOf(tallyPlacements, tallyLabels[at].name));
        tallies[at] = label;
    }

    // In front of the frame, within its area.
    //: The caption of a small button that sets the tallies back to 0. "&" marks the access key,
    //: unique among the window's buttons and menus.
    reset = button("reset", tr("&Reset"));
    reset->raise();

    using Kind = dropline::Operation::Kind;
    connect(newgame, &QPushButton::clicked, this, [this] { command({Kind::newgame}); });
    connect(player1or2, &QPushButton::clicked, this, [this] { command({Kind::switchMode}); });
    connect(reset, &QPushButton::clicked, this, [this] { command({Kind::reset}); });
    connect(exitbttn, &QPushButton::clicked, this, &QWidget::close);
}

void Form1::createMenu()
{
    auto item = [this](QMenu *menu, const char *name, const QString &caption) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        return action;
    };
    auto separator = [this](QMenu *menu, const char *name) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setSeparator(true);
        menu->addAction(action);
    };

    //: The menu bar's first menu. "&" marks the access key, unique among the window's buttons and
    //: menus.
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("file"));
    //: The File menu's item that starts a new game. "&" marks the access key, unique in the menu.
    QAction *menunew = item(file, "menunew", tr("&New"));
    separator(file, "breaknew_player");
    //: The File menu's item for one player against the computer. "&" marks the access key, unique
    //: in the menu.
    oneplayer = item(file, "oneplayer", tr("&1 Player"));
    //: The File menu's item for two players. "&" marks the access key, unique in the menu.
    twoplayer = item(file, "twoplayer", tr("&2 Player"));
    separator(file, "breakplayer_options");
    //: The File menu's item that opens the Options dialog. "&" marks the access key, unique in the
    //: menu.
    QAction *options = item(file, "options", tr("&Options..."));
    separator(file, "breakoptexit");
    QAction *menuexit = item(file, "menuexit", tr("&Exit"));
    oneplayer->setCheckable(true);
    twoplayer->setCheckable(true);

    //: The menu bar's second menu. "&" marks the access key, unique among the window's buttons and
    //: menus.
    QMenu *about = menuBar()->addMenu(tr("&About"));
    about->setObjectName(QStringLiteral("about"));
    //: The About menu's one item, which opens the About box. "&" marks the access key.
    QAction *about_ = item(about, "about_", tr("&About..."));

    // A menu is named by its title without the access key's mark: a screen reader shows it as its
    // items' context (Orca's braille line "File popup menu New"). Qt 6.4 gives a menu no role that
    // Orca speaks as it opens, as it speaks a GTK program's ("File menu").
    for (QMenu *menu : {file, about})
        menu->setAccessibleName(QString(menu->title()).remove(QLatin1Char('&')));

    using Kind = dropline::Operation::Kind;
    connect(menunew, &QAction::triggered, this, [this] { command({Kind::newgame}); });
    connect(oneplayer, &QAction::triggered, this, [this] { command({Kind::chooseOnePlayer}); });
    connect(twoplayer, &QAction::triggered, this, [this] { command({Kind::chooseTwoPlayer}); });
    connect(options, &QAction::triggered, this, &Form1::showOptions);
    connect(about_, &QAction::triggered, this, &Form1::showAbout);
    connect(menuexit, &QAction::triggered, this, &QWidget::close);
}

void Form1::setTabOrderAndFocus()
{
    for (QWidget *widget : centralWidget()->findChildren<QWidget *>())
        if (!qobject_cast<QPushButton *>(widget))
            widget->setFocusPolicy(Qt::NoFocus);
    setTabOrder(newgame, player1or2);
    setTabOrder(player1or2, exitbttn);
    setTabOrder(exitbttn, reset);
    newgame->setFocus();
}

// Every command of the window is carried out as the replay tool and the self-play checker carry
// out theirs; the window then shows the state anew.
void Form1::command(const dropline::Operation &operation)
{
    const dropline::GameState before = state;
    placed = dropline::perform(state, operation, computer, runSettings.level);
    if (placed.input == dropline::Input::refused)
        beep();
    refresh();
    announcer->announce(operationMessage(before, state, operation, placed));
}

void Form1::column(int column)
{
    command({dropline::Operation::Kind::column, column});
}

void Form1::applyScheme(const ColourScheme &scheme)
{
    const QColor back(scheme.back);
    const QColor text(scheme.text);
    auto recolour = [](QWidget *widget, QPalette::ColorRole role, QColor colour) {
        QPalette palette = widget->palette();
        palette.setColor(role, colour);
        widget->setPalette(palette);
    };
    recolour(this, QPalette::Window, back);
    recolour(whowon, QPalette::WindowText, text);
    recolour(totalwins, QPalette::Window, back);
    recolour(totalwins, QPalette::WindowText, text);
    for (QLabel *label : tallies)
        recolour(label, QPalette::WindowText, text);
}

// The menu bar and the command buttons keep the system's look whatever the scheme. The frame's
// caption and its labels share a font in which every count up to 999 shows whole, never behind
// Reset; the three commands share one in which each caption shows whole, both of the mode
// button's; Reset, smaller, takes its own.
void Form1::createSystemLook()
{
    std::vector<SystemLook::FramedLabel> framed;
    for (std::size_t at = 0; at < tallyLabels.size(); ++at)
        framed.push_back({tallies[at], tallyText(tallyLabels[at], 999),
                          roomForText(placementOf(tallyPlacements, tallyLabels[at].name))});
    auto captioned = [](QPushButton *button) { return SystemLook::CaptionedButton{button, {button->text()}}; };
    const SystemLook::CaptionedButton modeButton{player1or2, {translated(toOnePlayer), translated(toTwoPlayer)}};
    new SystemLook(this, {.systemGround = {menuBar(), newgame, player1or2, exitbttn, reset},
                          .frame = totalwins,
                          .framed = std::move(framed),
                          .buttonGroups = {{captioned(newgame), modeButton, captioned(exitbttn)}, {captioned(reset)}}});
}

void Form1::chooseScheme(const ColourScheme &scheme)
{
    changeSettings(withSetting(runSettings, &RunSettings::scheme, &scheme));
}

void Form1::changeSettings(const RunSettings &changed)
{
    const RunSettings before = std::exchange(runSettings, changed);
    if (runSettings.scheme != before.scheme)
        applyScheme(*runSettings.scheme);
    refresh();
    announcer->announce(schemeMessage(before, runSettings));
}

// The dialog shows the settings as they are when it is made, and from then on only the player's
// choices in it change them.
Form3 *Form1::optionsDialog()
{
    if (!form3) {
        form3 = new Form3(runSettings, this);
        connect(form3, &Form3::schemeChosen, this, &Form1::chooseScheme);
        connect(form3, &Form3::showwinsChanged, this,
                [this](bool checked) { changeSettings(withSetting(runSettings, &RunSettings::showwins, checked)); });
        connect(form3, &Form3::levelChosen, this, [this](dropline::Level level) {
            changeSettings(withSetting(runSettings, &RunSettings::level, level));
        });
    }
    return form3;
}

void Form1::showOptions()
{
    optionsDialog()->showInFront();
}

void Form1::showAbout()
{
    // A box closed by OK is deleted on the next pass of the event loop: it no longer counts.
    if (!form2 || form2->isHidden()) {
        form2 = new Form2(this);
        seedRandom();
    }
    form2->showInFront();
}

std::uint32_t Form1::secondsSinceMidnight()
{
    return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
}

void Form1::seedRandom()
{
    random.seed(clock());
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyLayout();
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        applyLayout();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, and every other window with it.
    if (form2)
        form2->close();
    if (form3)
        form3->close();
    event->accept();
    QCoreApplication::quit();
}

void Form1::applyLayout()
{
    const Qt::WindowStates windowState = this->windowState();
    if (windowState & Qt::WindowMinimized)
        return;
    const bool maximized = windowState & Qt::WindowMaximized;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row) {
            const int left = (maximized ? cellLeftMaximized : cellLeftNormal)[column];
            const int top = (maximized ? cellTopMaximized : cellTopNormal)[row];
            cells[column][row]->move(px(left), px(top));
        }
    for (const Placement &placement : placements) {
        const QPoint twips = maximized ? placement.maximized : placement.normal;
        centralWidget()
            ->findChild<QWidget *>(QLatin1String(placement.name), Qt::FindDirectChildrenOnly)
            ->move(px(twips.x()), px(twips.y()));
    }
}

void Form1::refresh()
{
    const bool one = dropline::oneplayer(state);
    // In one-player mode the human's and the computer's counters are drawn from these two.
    if (one) {
        user->setPicture(yellow->picture());
        comp->setPicture(red->picture());
    }
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row) {
            const std::int16_t value = state.board.at(column, row);
            const ImageControl *store = value == dropline::red      ? (one ? comp : red)
                                        : value == dropline::yellow ? (one ? user : yellow)
                                                                    : vacant;
            cells[column][row]->setPicture(store->picture());
            setName(cells[column][row], cellName(column, row, value));
        }

    const bool redTurn = state.turn == dropline::Colour::red;
    current->setPicture((redTurn ? redcounter : yellowcounter)->picture());
    current->setVisible(state.currentShown);
    // While the result is shown the indicator is hidden, and it tells of no turn.
    //: The turn indicator's name, as a screen reader reads it.
    setName(current, !state.currentShown ? QString()
                     : redTurn           ? tr("Red's turn")
                               //: The turn indicator's name, as a screen reader reads it.
                               : tr("Yellow's turn"));
    whowon->setText(QCoreApplication::translate("Result", std::string(state.whowon).c_str()));
    // Measured only while shown: at start that would load the result's large font for nothing.
    if (state.whowonShown) {
        const int width = px(placementOf(placements, "whowon").size.width());
        whowon->resize(width, whowon->heightForWidth(width));
    }
    whowon->setVisible(state.whowonShown);

    // The tallies show while "Show total wins" is checked, each mode its own pair of labels.
    const bool tallied = runSettings.showwins;
    for (QWidget *widget : std::initializer_list<QWidget *>{totalwins, reset})
        widget->setVisible(tallied);
    for (std::size_t at = 0; at < tallyLabels.size(); ++at) {
        const TallyLabel &label = tallyLabels[at];
        tallies[at]->setVisible(tallied && (!label.mode || *label.mode == state.mode));
        tallies[at]->setText(tallyText(label, state.tallies.*label.count));
    }

    oneplayer->setChecked(one);
    twoplayer->setChecked(!one);
    player1or2->setText(translated(one ? toTwoPlayer : toOnePlayer));
    //: The main window's title in one-player mode.
    setWindowTitle(one ? tr("Dropline - 1 Player")
                       //: The main window's title in two-player mode.
                       : tr("Dropline - 2 Player"));
}
