// The main window under a monkey: thousands of random clicks, keys, menu commands, dialog choices,
// window states and resizes, and after every one of them the window must still show the game as it
// is. Seeded: DROPLINE_MONKEY_SEED picks the run, DROPLINE_MONKEY_EVENTS its length.

#include <array>
#include <random>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "model/plaingame.h"
#include "model/plainrules.h"
#include "support/platformnotes.h"
#include "support/windowhelpers.h"
#include "testing/boardtext.h"
#include "testing/statetext.h"
#include "ui/aboutbox.h"
#include "ui/colourschemes.h"
#include "ui/layout.h"
#include "ui/optionsdialog.h"

namespace {

// The scheme whose back colour the window shows.
const ColourScheme *schemeForBackColour(QColor colour)
{
    for (const ColourScheme &scheme : colourSchemes)
        if ((colour.rgb() & 0xFFFFFF) == scheme.back)
            return &scheme;
    return nullptr;
}

using dropline::Board;
using dropline::GameState;
using dropline::Mode;

constexpr std::uint32_t defaultSeed = 20240605;
constexpr int defaultEvents = 20000;

std::uint32_t fromEnvironment(const char *name, std::uint32_t fallback)
{
    bool ok = false;
    const std::uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// What a user's action asks of the game, worked out from what was under the pointer or which key
// reached which control, before the game has answered.
struct Effect {
    enum Kind { nothing, drop, newgame, switchMode, oneplayer, twoplayer, reset } kind = nothing;
    int column = -1;
};

// What the game must do, worked out by the plain model rather than by the game's own routines.
using dropline::model::counters;
using dropline::model::gameOver;
using dropline::model::over;

QString resultText(const Board &board, Mode mode)
{
    return QString::fromUtf8(gameOver(board, mode).text);
}

// The parts of the state of play in which two states differ, for a failure message.
QString differingParts(const GameState &seen, const GameState &expected)
{
    return QStringLiteral("differs in ") + QString::fromStdString(dropline::differences(seen, expected));
}

// The top of a bouncing picture after some ticks from its resting place: up 40 twips a tick to 0,
// then back down to the rest, and again.
int bounceTop(int rest, int ticks)
{
    const int cycle = 2 * rest / 40;
    const int phase = ticks % cycle;
    return phase <= cycle / 2 ? rest - 40 * phase : 40 * (phase - cycle / 2);
}

// Where both pictures stand after some ticks from their resting places, in pixels.
QPoint bounceTops(int ticks)
{
    return {px(bounceTop(480, ticks)), px(bounceTop(240, ticks))};
}

// Whether the pictures stand where some number of ticks puts them.
bool onBouncePath(QPoint tops)
{
    for (int ticks = 0; ticks < 24; ++ticks)
        if (tops == bounceTops(ticks))
            return true;
    return false;
}

// Whether one tick takes the pictures from the first place to the second. On the way up and on
// the way down they pass the same places, so every phase that fits is tried.
bool oneTickOn(QPoint from, QPoint to)
{
    for (int ticks = 0; ticks < 24; ++ticks)
        if (from == bounceTops(ticks) && to == bounceTops(ticks + 1))
            return true;
    return false;
}

QString cellName(int column, int row)
{
    return QString::fromStdString(dropline::cellText({column, row}));
}

QString describeText(const QString &text)
{
    if (text.size() == 1 && text[0].isPrint())
        return QStringLiteral("'%1'").arg(text);
    return QStringLiteral("U+%1").arg(text.isEmpty() ? 0 : text[0].unicode(), 4, 16, QLatin1Char('0'));
}

} // namespace

class MonkeyTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAlwaysShowsTheGame();

private:
    using Send = Effect (MonkeyTest::*)();
    struct EventKind {
        const char *name;
        int weight;
        Send send;
    };

    // Event kinds
    Effect clickCell();
    Effect clickClientArea();
    Effect typeCharacter();
    Effect pressSpecialKey();
    Effect chooseMenuItem();
    Effect chooseColourScheme();
    Effect clickShowTotalWins();
    Effect clickLevel();
    Effect clickOptionsOk();
    Effect clickCommandButton();
    Effect clickAboutBox();
    Effect clickAboutOk();
    Effect tickAboutBox();
    Effect changeWindowState();
    Effect resizeWindow();
    Effect idle();

    // Helpers of the events
    int random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(generator); }
    bool restoreIfMinimized();
    bool activateIfNoneActive();
    QString receiver() const;
    bool keysReachTheWindow() const;
    QPushButton *exitButton() const { return window->findChild<QPushButton *>(QStringLiteral("exitbttn")); }
    Effect choose(const char *name);
    void bringToFront(QWidget *window);
    void click(QWidget *target, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
    void clickOk(QWidget *dialog, const QString &title);
    Effect commandOf(const QWidget *control) const;
    Form3 *options() const { return window->findChild<Form3 *>(QStringLiteral("Form3")); }
    Form2 *aboutBox() const;
    Form3 *shownOptions();
    Form2 *shownAboutBox();

    // Checks
    void expect(const GameState &before, int beepsBefore, Effect effect);
    void checkWindowAgreesWithGame();
    void checkLayout(const std::vector<QPoint> &before);
    std::vector<QPoint> positions() const;
    void fault(const QString &what) { faults << what; }

    std::uint32_t seed = 0;
    std::mt19937 generator;
    QString happened;   // the event under way, for the failure message
    QStringList faults; // what the event broke
    QStringList recent; // the events just before, latest first
    Mode mode = Mode::twoplayer;
    dropline::Tallies tallies;
};

void MonkeyTest::initTestCase()
{
    quietPlatformNotes();
}

// The window's clock, which seeds the computer's random moves, reads a time of day drawn from the
// seed too, so a run repeats exactly.
void MonkeyTest::init()
{
    seed = fromEnvironment("DROPLINE_MONKEY_SEED", defaultSeed);
    generator.seed(seed);
    const std::uint32_t timeOfDay = seed % 86400;
    openWindow([timeOfDay] { return timeOfDay; });
    activateWindow();
}

void MonkeyTest::cleanup()
{
    closeWindow();
}

void MonkeyTest::windowAlwaysShowsTheGame()
{
    const int events = int(fromEnvironment("DROPLINE_MONKEY_EVENTS", defaultEvents));
    // The Exit button, the Exit menu item and closing the window are left out: they end the run.
    const std::array<EventKind, 16> kinds{{
        {"click a cell", 30, &MonkeyTest::clickCell},
        {"click in the window", 15, &MonkeyTest::clickClientArea},
        {"type a character", 20, &MonkeyTest::typeCharacter},
        {"press a special key", 10, &MonkeyTest::pressSpecialKey},
        {"choose a menu item", 8, &MonkeyTest::chooseMenuItem},
        {"choose a colour scheme", 4, &MonkeyTest::chooseColourScheme},
        {"click Show total wins", 4, &MonkeyTest::clickShowTotalWins},
        {"click a level", 4, &MonkeyTest::clickLevel},
        {"click OK in Options", 2, &MonkeyTest::clickOptionsOk},
        {"click a command button", 4, &MonkeyTest::clickCommandButton},
        {"click the About box", 5, &MonkeyTest::clickAboutBox},
        {"click OK in the About box", 2, &MonkeyTest::clickAboutOk},
        {"tick the About box", 8, &MonkeyTest::tickAboutBox},
        {"change the window state", 3, &MonkeyTest::changeWindowState},
        {"resize the window", 3, &MonkeyTest::resizeWindow},
        {"let the event loop run", 2, &MonkeyTest::idle},
    }};
    std::vector<int> weights;
    for (const EventKind &kind : kinds)
        weights.push_back(kind.weight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());

    checkWindowAgreesWithGame();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    for (int event = 1; event <= events; ++event) {
        // Time passes between a user's actions: what the window system has pending, a change of the
        // active window among it, is handled before the next one.
        QCoreApplication::processEvents();
        const EventKind &kind = kinds[pick(generator)];
        const GameState before = window->game();
        const int beepsBefore = beeps;
        const std::vector<QPoint> placesBefore = positions();
        happened = QLatin1String(kind.name);
        faults.clear();

        const Effect effect = (this->*kind.send)();
        expect(before, beepsBefore, effect);
        checkWindowAgreesWithGame();
        checkLayout(placesBefore);
        if (!faults.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("seed %1, event %2 (%3): %4\n   after: %5")
                    .arg(seed)
                    .arg(event)
                    .arg(happened, faults.join(QStringLiteral("; ")), recent.join(QStringLiteral("\n          ")))));
        recent.prepend(happened);
        if (recent.size() > 5)
            recent.removeLast();
    }
}

// Event kinds

Effect MonkeyTest::clickCell()
{
    if (restoreIfMinimized())
        return {};
    const int column = random(dropline::columns);
    const int row = random(dropline::rows);
    happened = QStringLiteral("click on cell %1").arg(cellName(column, row));
    bringToFront(window.get());
    click(cell(*window, char('a' + column), row));
    return {Effect::drop, column};
}

// Anywhere in the client area: cells, frame bars, the indicator, the result, the buttons, the
// tallies and empty space, with any button. The Exit button is aimed around.
Effect MonkeyTest::clickClientArea()
{
    if (restoreIfMinimized())
        return {};
    QWidget *client = window->centralWidget();
    const QPushButton *exitbttn = exitButton();
    QPoint at;
    QWidget *target = nullptr;
    do {
        at = {random(client->width()), random(client->height())};
        target = client->childAt(at);
    } while (target == exitbttn);
    if (!target)
        target = client;
    static constexpr std::array<Qt::MouseButton, 4> buttons{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                            Qt::MiddleButton};
    const Qt::MouseButton button = buttons[random(int(buttons.size()))];
    happened = QStringLiteral("%1 click at %2, %3 on %4")
                   .arg(button == Qt::LeftButton ? "left" : "other")
                   .arg(at.x())
                   .arg(at.y())
                   .arg(target->objectName());
    bringToFront(window.get());
    click(target, target->mapFrom(client, at), button);
    if (button != Qt::LeftButton)
        return {};
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            if (target == cell(*window, char('a' + column), row))
                return {Effect::drop, column};
    return commandOf(target);
}

// Any printable character, non-ASCII ones among them, to whichever control has the focus.
Effect MonkeyTest::typeCharacter()
{
    if (restoreIfMinimized())
        return {};
    static const QString others = QStringLiteral("\u00e9\u00df\u00fc\u00b9\u00b2\u00a3\u20ac\u0661\u0967\uff11\uff14"
                                                 "\u2460\u00bd\u00a7");
    QString text;
    const int which = random(0x7f - 0x20 + others.size());
    text = which < 0x7f - 0x20 ? QString(QChar(0x20 + which)) : QString(others[which - (0x7f - 0x20)]);
    if (activateIfNoneActive())
        return {};
    const QWidget *focus = QApplication::focusWidget();
    const bool toMainWindow = keysReachTheWindow();
    if (text == QLatin1String(" ") && focus == exitButton())
        text = QStringLiteral("x"); // Space would press Exit
    happened = QStringLiteral("type %1 to %2").arg(describeText(text), receiver());
    const QChar character = text[0];
    const auto key = Qt::Key(character.toUpper().unicode());
    const Qt::KeyboardModifiers shift = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget *>(nullptr), key, text, shift);
    if (!toMainWindow)
        return {};
    if (character >= QLatin1Char('1') && character <= QLatin1Char('7'))
        return {Effect::drop, character.unicode() - '1'};
    if (character == QLatin1Char(' '))
        return commandOf(focus); // Space presses the focused button
    return {};
}

Effect MonkeyTest::pressSpecialKey()
{
    if (restoreIfMinimized())
        return {};
    struct Special {
        Qt::Key key;
        const char *text;
    };
    static constexpr std::array<Special, 20> keys{{
        {Qt::Key_Tab, "\t"},      {Qt::Key_Backtab, ""},     {Qt::Key_Return, "\r"},   {Qt::Key_Enter, "\r"},
        {Qt::Key_Escape, "\x1b"}, {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Insert, ""},
        {Qt::Key_Home, ""},       {Qt::Key_End, ""},         {Qt::Key_PageUp, ""},     {Qt::Key_PageDown, ""},
        {Qt::Key_Left, ""},       {Qt::Key_Right, ""},       {Qt::Key_Up, ""},         {Qt::Key_Down, ""},
        {Qt::Key_F1, ""},         {Qt::Key_F2, ""},          {Qt::Key_F10, ""},        {Qt::Key_F12, ""},
    }};
    Special special = keys[random(int(keys.size()))];
    if (activateIfNoneActive())
        return {};
    const QWidget *focus = QApplication::focusWidget();
    const bool toMainWindow = keysReachTheWindow();
    const bool pressesButton = special.key == Qt::Key_Return || special.key == Qt::Key_Enter;
    if (pressesButton && focus == exitButton())
        special = {Qt::Key_Escape, "\x1b"}; // Return would press Exit
    happened = QStringLiteral("press %1 to %2").arg(QKeySequence(special.key).toString(), receiver());
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget *>(nullptr), special.key, QLatin1String(special.text),
                        Qt::NoModifier);
    if (toMainWindow && (special.key == Qt::Key_Return || special.key == Qt::Key_Enter))
        return commandOf(focus); // Return and Enter press the focused button, as Space does
    return {};
}

Effect MonkeyTest::chooseMenuItem()
{
    if (restoreIfMinimized())
        return {};
    static constexpr std::array<const char *, 5> items{"menunew", "oneplayer", "twoplayer", "options", "about_"};
    return choose(items[random(int(items.size()))]);
}

// Opens the list with the mouse and picks an entry with the keys, or leaves it with Escape.
// (The open list ignores a mouse release that comes sooner than a double click after opening.)
Effect MonkeyTest::chooseColourScheme()
{
    Form3 *dialog = shownOptions();
    if (!dialog)
        return {};
    auto *list = dialog->findChild<QComboBox *>(QStringLiteral("Combo1"));
    const int was = list->currentIndex();
    const int entry = random(list->count() + 2);
    const bool cancel = entry >= list->count();
    happened = cancel ? QStringLiteral("open the list and leave it with Escape")
                      : QStringLiteral("choose %1 from the list").arg(list->itemText(entry));
    bringToFront(dialog);
    click(list);
    QAbstractItemView *view = list->view();
    if (!view->isVisible()) {
        fault(QStringLiteral("the list did not open"));
        return {};
    }
    if (cancel) {
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Escape);
    } else {
        QTest::keyClick(view, Qt::Key_Home);
        for (int step = 0; step < entry; ++step)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    }
    if (view->isVisible())
        fault(QStringLiteral("the list stayed open"));
    const int shown = cancel ? was : entry;
    if (list->currentIndex() != shown)
        fault(QStringLiteral("the list shows %1").arg(list->currentText()));
    if (window->palette().color(QPalette::Window) != QColor(colourSchemes[std::size_t(shown)].back))
        fault(QStringLiteral("the window is not in the colours the list shows"));
    return {};
}

Effect MonkeyTest::clickShowTotalWins()
{
    Form3 *dialog = shownOptions();
    if (!dialog)
        return {};
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("showwins"));
    const bool was = box->isChecked();
    happened = QStringLiteral("click Show total wins, %1").arg(was ? "checked" : "clear");
    bringToFront(dialog);
    click(box, {5, box->height() / 2});
    if (box->isChecked() == was)
        fault(QStringLiteral("the check box did not change"));
    else if (window->settings().showwins != box->isChecked())
        fault(QStringLiteral("Show total wins was not taken"));
    return {};
}

Effect MonkeyTest::clickLevel()
{
    Form3 *dialog = shownOptions();
    if (!dialog)
        return {};
    static constexpr std::array<const char *, dropline::levelCount> levels{"easy", "medium", "difficult"};
    const std::size_t level = std::size_t(random(dropline::levelCount));
    auto *button = dialog->findChild<QRadioButton *>(QLatin1String(levels[level]));
    happened = QStringLiteral("click %1").arg(QLatin1String(levels[level]));
    bringToFront(dialog);
    click(button, {5, button->height() / 2});
    if (!button->isChecked() || window->settings().level.level() != dropline::Level(level))
        fault(QStringLiteral("the level was not taken"));
    return {};
}

Effect MonkeyTest::clickOptionsOk()
{
    clickOk(shownOptions(), QStringLiteral("Options"));
    return {};
}

// New Game, the mode button or, while the tallies show, Reset.
Effect MonkeyTest::clickCommandButton()
{
    if (restoreIfMinimized())
        return {};
    std::vector<QPushButton *> buttons;
    for (const char *name : {"newgame", "player1or2", "reset"})
        if (auto *button = window->findChild<QPushButton *>(QLatin1String(name)); button->isVisibleTo(window.get()))
            buttons.push_back(button);
    QPushButton *button = buttons[std::size_t(random(int(buttons.size())))];
    happened = QStringLiteral("click %1").arg(button->objectName());
    bringToFront(window.get());
    click(button);
    return commandOf(button);
}

// A click anywhere in the box: OK closes it, anything else starts or stops the animation.
Effect MonkeyTest::clickAboutBox()
{
    Form2 *box = shownAboutBox();
    if (!box)
        return {};
    const QPoint at{random(box->width()), random(box->height())};
    QWidget *target = box->childAt(at);
    if (!target)
        target = box;
    happened = QStringLiteral("click the About box at %1, %2 on %3").arg(at.x()).arg(at.y()).arg(target->objectName());
    const bool running = box->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive();
    bringToFront(box);
    click(target, target->mapFrom(box, at));
    if (target->objectName() == QLatin1String("Command1")) {
        if (!box->isHidden())
            fault(QStringLiteral("OK did not close the box"));
    } else if (box->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive() == running) {
        fault(QStringLiteral("the click did not toggle the animation"));
    }
    return {};
}

Effect MonkeyTest::clickAboutOk()
{
    clickOk(shownAboutBox(), QStringLiteral("the About box"));
    return {};
}

// One tick of the running animation, as the platform delivers it: both pictures move one step on.
Effect MonkeyTest::tickAboutBox()
{
    Form2 *box = shownAboutBox();
    if (!box)
        return {};
    auto *timer = box->findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!timer->isActive())
        return clickAboutBox();
    const auto tops = [box] {
        return QPoint(box->findChild<QLabel *>(QStringLiteral("Image1"))->y(),
                      box->findChild<QLabel *>(QStringLiteral("Image2"))->y());
    };
    const QPoint from = tops();
    happened = QStringLiteral("tick the About box with the pictures at %1, %2").arg(from.x()).arg(from.y());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    if (onBouncePath(from) && !oneTickOn(from, tops()))
        fault(QStringLiteral("the pictures went on to %1, %2, not one step").arg(tops().x()).arg(tops().y()));
    return {};
}

Effect MonkeyTest::changeWindowState()
{
    switch (random(3)) {
    case 0:
        happened = QStringLiteral("maximize");
        window->showMaximized();
        break;
    case 1:
        happened = QStringLiteral("restore");
        window->showNormal();
        break;
    default:
        happened = QStringLiteral("minimize");
        window->showMinimized();
        break;
    }
    return {};
}

Effect MonkeyTest::resizeWindow()
{
    if (restoreIfMinimized())
        return {};
    const QSize size(100 + random(1200), 80 + random(800));
    happened = QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
    window->resize(size);
    return {};
}

// Whatever is pending runs, the About box's own timer and the deletion of a closed box among it.
Effect MonkeyTest::idle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {};
}

// Helpers of the events

// A user cannot reach a minimized window's controls: they bring it back first.
bool MonkeyTest::restoreIfMinimized()
{
    if (!window->isMinimized())
        return false;
    happened = QStringLiteral("restore from minimized");
    window->showNormal();
    return true;
}

// The control a key goes to, by name.
QString MonkeyTest::receiver() const
{
    QWidget *popup = QApplication::activePopupWidget();
    const QWidget *focus = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("the window %1").arg(QGuiApplication::focusWindow()->objectName());
    const QString name =
        focus->objectName().isEmpty() ? QLatin1String(focus->metaObject()->className()) : focus->objectName();
    return popup ? QStringLiteral("%1 in a popup").arg(name) : name;
}

// Keys reach the window that has the keyboard. When none has it, the user first clicks the main
// window's caption. (The offscreen platform leaves a closed menu with the keyboard, which no
// desktop does, so a hidden window counts as none.)
bool MonkeyTest::activateIfNoneActive()
{
    if (QApplication::activePopupWidget() ||
        (QGuiApplication::focusWindow() && QGuiApplication::focusWindow()->isVisible()))
        return false;
    happened = QStringLiteral("activate the main window");
    bringToFront(window.get());
    return true;
}

// A key sent now goes to the main window's own handling: no popup is open over it and it has the
// focus.
bool MonkeyTest::keysReachTheWindow() const
{
    return !QApplication::activePopupWidget() && QGuiApplication::focusWindow() == window->windowHandle();
}

// The window under the pointer becomes the active one, as the window manager makes it on a click.
void MonkeyTest::bringToFront(QWidget *target)
{
    if (QApplication::activeWindow() == target)
        return;
    target->activateWindow();
    if (!QTest::qWaitForWindowActive(target, 10000))
        fault(QStringLiteral("%1 did not become active").arg(target->objectName()));
}

// Opens the item's menu on the menu bar with the mouse and clicks the item.
Effect MonkeyTest::choose(const char *name)
{
    QAction *item = action(*window, name);
    QMenu *menu = nullptr;
    for (QObject *owner : item->associatedObjects())
        if (auto *candidate = qobject_cast<QMenu *>(owner))
            menu = candidate;
    QMenuBar *bar = window->menuBar();
    happened = QStringLiteral("choose %1 from the menu").arg(QLatin1String(name));
    bringToFront(window.get());
    click(bar, bar->actionGeometry(menu->menuAction()).center());
    if (!menu->isVisible()) {
        fault(QStringLiteral("the menu did not open"));
        return {};
    }
    click(menu, menu->actionGeometry(item).center());
    if (menu->isVisible())
        fault(QStringLiteral("the menu stayed open after the item was chosen"));
    const QString chosen = QLatin1String(name);
    if (chosen == QLatin1String("menunew"))
        return {Effect::newgame};
    if (chosen == QLatin1String("oneplayer"))
        return {Effect::oneplayer};
    if (chosen == QLatin1String("twoplayer"))
        return {Effect::twoplayer};
    if (chosen == QLatin1String("options") && !(options() && options()->isVisible()))
        fault(QStringLiteral("Options did not show"));
    if (chosen == QLatin1String("about_") && !aboutBox())
        fault(QStringLiteral("the About box did not show"));
    return {};
}

void MonkeyTest::click(QWidget *target, QPoint at, Qt::MouseButton button)
{
    QTest::mouseClick(target, button, {}, at.isNull() ? target->rect().center() : at);
}

// OK is Command1 in both dialogs, and it closes the one it is in. No dialog on show: the event was
// opening it.
void MonkeyTest::clickOk(QWidget *dialog, const QString &title)
{
    if (!dialog)
        return;
    happened = QStringLiteral("click OK in %1").arg(title);
    bringToFront(dialog);
    click(dialog->findChild<QPushButton *>(QStringLiteral("Command1")));
    if (!dialog->isHidden())
        fault(QStringLiteral("OK did not close %1").arg(title));
}

Effect MonkeyTest::commandOf(const QWidget *control) const
{
    if (!control || control->window() != window.get())
        return {};
    const QString name = control->objectName();
    if (name == QLatin1String("newgame"))
        return {Effect::newgame};
    if (name == QLatin1String("player1or2"))
        return {Effect::switchMode};
    if (name == QLatin1String("reset"))
        return {Effect::reset};
    return {};
}

// The box on show; one closed by OK may still wait for the event loop to delete it.
Form2 *MonkeyTest::aboutBox() const
{
    for (Form2 *box : window->findChildren<Form2 *>())
        if (!box->isHidden())
            return box;
    return nullptr;
}

// The dialog the event needs, opened from the menu first when it is not on show: then opening it
// is the event.
Form3 *MonkeyTest::shownOptions()
{
    if (options() && options()->isVisible())
        return options();
    if (!restoreIfMinimized())
        choose("options");
    return nullptr;
}

Form2 *MonkeyTest::shownAboutBox()
{
    if (Form2 *box = aboutBox())
        return box;
    if (!restoreIfMinimized())
        choose("about_");
    return nullptr;
}

// Checks

void MonkeyTest::expect(const GameState &before, int beepsBefore, Effect effect)
{
    const GameState &after = window->game();
    if (effect.kind != Effect::drop && beeps != beepsBefore)
        fault(QStringLiteral("a beep for an action that is no column input"));

    switch (effect.kind) {
    case Effect::nothing:
        if (!(after == before))
            fault(QStringLiteral("the game changed: ") + differingParts(after, before));
        return;
    case Effect::newgame:
        if (!(after == dropline::model::afterNewGame(before)))
            fault(QStringLiteral("New Game did not start a fresh game alone: ") +
                  differingParts(after, dropline::model::afterNewGame(before)));
        return;
    case Effect::switchMode: {
        const GameState expected = dropline::model::afterModeSwitch(before);
        if (!(after == expected))
            fault(QStringLiteral("the mode switch did not start a fresh game in the other mode: ") +
                  differingParts(after, expected));
        mode = expected.mode;
        tallies = {};
        return;
    }
    case Effect::oneplayer:
    case Effect::twoplayer: {
        const Mode chosen = effect.kind == Effect::oneplayer ? Mode::oneplayer : Mode::twoplayer;
        const QString item = chosen == Mode::oneplayer ? QStringLiteral("1 Player") : QStringLiteral("2 Player");
        const GameState expected = dropline::model::afterChoosing(before, chosen);
        if (before.mode == chosen) {
            if (!(after == expected))
                fault(item + QStringLiteral(" with its mode in force changed the game: ") +
                      differingParts(after, expected));
            return;
        }
        if (!(after == expected))
            fault(item + QStringLiteral(" did not start a fresh game in its mode: ") + differingParts(after, expected));
        mode = expected.mode;
        tallies = {};
        return;
    }
    case Effect::reset: {
        const GameState expected = dropline::model::afterReset(before);
        if (!(after == expected))
            fault(QStringLiteral("Reset changed more than the tallies: ") + differingParts(after, expected));
        tallies = {};
        return;
    }
    default:
        break;
    }

    // Column input: refused with a beep when the game is over or the column full.
    const int column = effect.column;
    if (dropline::model::refused(before, column)) {
        if (beeps != beepsBefore + 1)
            fault(QStringLiteral("refused input gave %1 beeps").arg(beeps - beepsBefore));
        if (!(after == before))
            fault(QStringLiteral("refused input changed the game: ") + differingParts(after, before));
        return;
    }
    if (beeps != beepsBefore)
        fault(QStringLiteral("accepted input beeped"));
    const int row = *dropline::model::lowestEmpty(before.board, column);
    const bool one = before.mode == Mode::oneplayer;
    Board moved = before.board;
    moved.set(column, row, dropline::model::mover(before));
    if (one && !over(moved)) {
        // Exactly one red reply, on a cell that was a landing cell after the human's move.
        int replies = 0;
        for (int c = 0; c < dropline::columns; ++c)
            for (int r = 0; r < dropline::rows; ++r)
                if (moved.at(c, r) != after.board.at(c, r)) {
                    ++replies;
                    if (!dropline::model::playable(moved, {c, r}) || after.board.at(c, r) != dropline::red)
                        fault(QStringLiteral("the computer's counter at %1 is no red on a landing cell")
                                  .arg(cellName(c, r)));
                    else
                        moved.set(c, r, dropline::red);
                }
        if (replies != 1)
            fault(QStringLiteral("the computer answered with %1 counters").arg(replies));
    }
    if (!(after.board == moved))
        fault(QStringLiteral("the board is not the one before with the move on %1").arg(cellName(column, row)));
    if (after.mode != before.mode)
        fault(QStringLiteral("a move changed the mode"));
    if (after.turn != dropline::model::turnAfterMove(before))
        fault(QStringLiteral("the turn did not pass as it should"));
    if (over(after.board))
        ++(tallies.*gameOver(after.board, after.mode).tally);
}

// Everything the window shows, against the game and against what the rules say it must be.
void MonkeyTest::checkWindowAgreesWithGame()
{
    const GameState &game = window->game();
    const bool one = game.mode == Mode::oneplayer;
    // What the player would see of a control once the window is on the screen.
    const auto shown = [this](const char *name) {
        return window->findChild<QWidget *>(QLatin1String(name))->isVisibleTo(window.get());
    };
    const auto text = [this](const char *name) { return window->findChild<QLabel *>(QLatin1String(name))->text(); };

    // The board: every cell the very picture of its store, counters resting on counters.
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row) {
            const std::int16_t value = game.board.at(column, row);
            const char *store = value == dropline::yellow ? "yellow" : value == dropline::red ? "red" : "vacant";
            if (value != dropline::empty && value != dropline::yellow && value != dropline::red)
                fault(QStringLiteral("%1 holds %2").arg(cellName(column, row)).arg(value));
            else if (!shows(*window, cell(*window, char('a' + column), row), store))
                fault(QStringLiteral("%1 does not show %2").arg(cellName(column, row), QLatin1String(store)));
        }
    if (!game.board.fillsFromBottom())
        fault(QStringLiteral("a counter floats over an empty cell"));
    if (one && !(shows(*window, image(*window, "user"), "yellow") && shows(*window, image(*window, "comp"), "red")))
        fault(QStringLiteral("user and comp do not hold yellow and red"));

    // The indicator and the result.
    const bool ended = over(game.board);
    if ((game.gameon == 'n') != ended)
        fault(QStringLiteral("gameon is '%1' on a board that is %2").arg(game.gameon).arg(ended ? "over" : "open"));
    if (shown("current") == ended)
        fault(QStringLiteral("the indicator is %1").arg(ended ? "shown after the end" : "hidden in play"));
    if (shown("whowon") != ended)
        fault(QStringLiteral("the result is %1").arg(ended ? "hidden after the end" : "shown in play"));
    if (ended && text("whowon") != resultText(game.board, game.mode))
        fault(QStringLiteral("the result reads %1").arg(text("whowon")));
    const bool redToMove = !one && game.turn == dropline::Colour::red;
    if (!shows(*window, image(*window, "current"), redToMove ? "redcounter" : "yellowcounter"))
        fault(QStringLiteral("the indicator does not show %1").arg(redToMove ? "red" : "yellow"));
    if (!ended && !one &&
        (counters(game.board, dropline::yellow) - counters(game.board, dropline::red)) != int(redToMove))
        fault(QStringLiteral("the indicator gives the turn to the wrong colour"));

    // The tallies, their labels and which of them show.
    if (!(game.tallies == tallies))
        fault(QStringLiteral("the tallies do not count the results since the last reset"));
    const dropline::Tallies &t = game.tallies;
    const std::array<std::pair<const char *, QString>, 5> labels{{
        {"red_", QStringLiteral("Red: %1").arg(t.redtally)},
        {"yellow_", QStringLiteral("Yellow: %1").arg(t.yellowtally)},
        {"comp_", QStringLiteral("Computer: %1").arg(t.comptally)},
        {"player_", QStringLiteral("Player: %1").arg(t.playertally)},
        {"draw_", QStringLiteral("Draws: %1").arg(t.drawtally)},
    }};
    for (const auto &[name, expected] : labels)
        if (text(name) != expected)
            fault(QStringLiteral("%1 reads %2").arg(QLatin1String(name), text(name)));
    const Form3 *dialog = options();
    const bool tallied = window->settings().showwins;
    if (dialog && dialog->showwinsChecked() != tallied)
        fault(QStringLiteral("the check box does not show Show total wins"));
    for (const char *name : {"totalwins", "reset", "draw_"})
        if (shown(name) != tallied)
            fault(QStringLiteral("%1 does not follow Show total wins").arg(QLatin1String(name)));
    for (const char *name : {"player_", "comp_"})
        if (shown(name) != (tallied && one))
            fault(QStringLiteral("%1 does not follow the mode and Show total wins").arg(QLatin1String(name)));
    for (const char *name : {"yellow_", "red_"})
        if (shown(name) != (tallied && !one))
            fault(QStringLiteral("%1 does not follow the mode and Show total wins").arg(QLatin1String(name)));

    // The mode, shown four ways.
    if (game.mode != mode)
        fault(QStringLiteral("the mode is not the one the commands chose"));
    if (action(*window, "oneplayer")->isChecked() != one || action(*window, "twoplayer")->isChecked() == one)
        fault(QStringLiteral("the check marks do not show the mode"));
    if (window->findChild<QPushButton *>(QStringLiteral("player1or2"))->text() !=
        (one ? QLatin1String("2 &Player") : QLatin1String("1 &Player")))
        fault(QStringLiteral("the mode button reads %1")
                  .arg(window->findChild<QPushButton *>(QStringLiteral("player1or2"))->text()));
    if (window->windowTitle() != (one ? QLatin1String("Dropline - 1 Player") : QLatin1String("Dropline - 2 Player")))
        fault(QStringLiteral("the caption reads %1").arg(window->windowTitle()));

    // The colours all come from one scheme, the one the list shows.
    const ColourScheme *shownScheme = schemeForBackColour(window->palette().color(QPalette::Window));
    if (!shownScheme)
        fault(QStringLiteral("the window's colour is no scheme's"));
    const ColourScheme &scheme = shownScheme ? *shownScheme : colourSchemes[0];
    const auto *frame = window->findChild<QGroupBox *>(QStringLiteral("totalwins"));
    if (frame->palette().color(QPalette::Window) != QColor(scheme.back) ||
        frame->palette().color(QPalette::WindowText) != QColor(scheme.text))
        fault(QStringLiteral("the tallies frame is not in the window's scheme"));
    for (const char *name : {"whowon", "red_", "yellow_", "comp_", "player_", "draw_"})
        if (window->findChild<QLabel *>(QLatin1String(name))->palette().color(QPalette::WindowText) !=
            QColor(scheme.text))
            fault(QStringLiteral("%1 is not in the window's scheme").arg(QLatin1String(name)));

    // The dialogs: one Options for the run, at most one About box on show, pictures in bounds.
    if (window->findChildren<Form3 *>().size() > 1)
        fault(QStringLiteral("a second Options dialog"));
    if (dialog) {
        if (dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->currentText() != QLatin1String(scheme.name))
            fault(QStringLiteral("the list does not name the window's scheme"));
        int on = 0;
        for (const QRadioButton *level : dialog->findChildren<QRadioButton *>())
            on += level->isChecked();
        if (on != 1)
            fault(QStringLiteral("%1 levels are on").arg(on));
    }
    int boxes = 0;
    for (const Form2 *box : window->findChildren<Form2 *>())
        boxes += !box->isHidden();
    if (boxes > 1)
        fault(QStringLiteral("%1 About boxes on show").arg(boxes));
    if (const Form2 *box = aboutBox()) {
        const auto *image1 = box->findChild<QLabel *>(QStringLiteral("Image1"));
        const auto *image2 = box->findChild<QLabel *>(QStringLiteral("Image2"));
        const QPoint tops(image1->y(), image2->y());
        if (image1->x() != px(360) || image2->x() != px(2745))
            fault(QStringLiteral("a bouncing picture moved sideways"));
        if (!box->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive()) {
            if (tops != QPoint(px(480), px(240)))
                fault(QStringLiteral("the still pictures are not at rest"));
        } else if (!onBouncePath(tops)) {
            fault(QStringLiteral("the pictures stand at %1, %2, off their path").arg(tops.x()).arg(tops.y()));
        }
    }
}

// The cells and the moved controls, in the order of the layout tables.
std::vector<QPoint> MonkeyTest::positions() const
{
    std::vector<QPoint> places;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            places.push_back(cell(*window, char('a' + column), row)->pos());
    for (const Placement &placement : placements)
        places.push_back(window->centralWidget()
                             ->findChild<QWidget *>(QLatin1String(placement.name), Qt::FindDirectChildrenOnly)
                             ->pos());
    return places;
}

// The layout of the window's state; a minimized window keeps the one it had.
void MonkeyTest::checkLayout(const std::vector<QPoint> &before)
{
    if (window->isMinimized()) {
        if (positions() != before)
            fault(QStringLiteral("minimizing moved controls"));
        return;
    }
    const bool maximized = window->isMaximized();
    std::vector<QPoint> expected;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            expected.emplace_back(px((maximized ? cellLeftMaximized : cellLeftNormal)[std::size_t(column)]),
                                  px((maximized ? cellTopMaximized : cellTopNormal)[std::size_t(row)]));
    for (const Placement &placement : placements) {
        const QPoint twips = maximized ? placement.maximized : placement.normal;
        expected.emplace_back(px(twips.x()), px(twips.y()));
    }
    if (positions() != expected)
        fault(QStringLiteral("the controls do not stand in the %1 layout").arg(maximized ? "maximized" : "normal"));
}

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
