// Every key the main window can receive, pressed once with the focus where it is at start: only
// the characters "1" to "7" drop counters; the focused button's own keys and the access keys work
// their controls; nothing else changes the game, opens anything or sounds. A key held down, as the
// window system sends its repeats, counts once, on the main window and on the dialogs' controls.

#include <array>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "model/plaingame.h"
#include "support/boardprinting.h"
#include "support/platformnotes.h"
#include "support/playedgames.h"
#include "support/windowhelpers.h"
#include "ui/optionsdialog.h"

namespace {

using dropline::GameState;

struct Key {
    Qt::Key code;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// The text a plain press of the key gives on a desktop: its character, lower case for letters, and
// the control characters of the editing keys; nothing for the rest.
QString plainText(Qt::Key code)
{
    switch (code) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    default:
        break;
    }
    if (code >= 0x20 && code <= 0xff && QChar(code).isPrint())
        return QString(QChar(code).toLower());
    return {};
}

QString modifierName(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        return QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        return QStringLiteral("Alt+");
    if (modifiers & Qt::MetaModifier)
        return QStringLiteral("Meta+");
    if (modifiers & Qt::ShiftModifier)
        return QStringLiteral("Shift+");
    return {};
}

// A button that an access key works goes down and is clicked a moment later.
bool anyButtonDown(const Form1 &window)
{
    for (const QPushButton *pushed : window.findChildren<QPushButton *>())
        if (pushed->isDown())
            return true;
    return false;
}

// The commands a key can work, and what each leaves of the game.
enum class Command { nothing, newgame, switchMode, reset, exit, fileMenu, aboutMenu };

// The window a control is in.
enum class Window { main, options, about };

GameState afterCommand(const GameState &state, Command command)
{
    switch (command) {
    case Command::newgame:
        return dropline::model::afterNewGame(state);
    case Command::switchMode:
        return dropline::model::afterModeSwitch(state);
    case Command::reset:
        return dropline::model::afterReset(state);
    default:
        return state;
    }
}

} // namespace

Q_DECLARE_METATYPE(Key)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Window)

class KeysTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void digitsDropInTheirColumn_data();
    void digitsDropInTheirColumn();
    void everyOtherKeyChangesNothing_data();
    void everyOtherKeyChangesNothing();
    void focusedButtonKeys_data();
    void focusedButtonKeys();
    void accessKeys_data();
    void accessKeys();
    void accessKeyThenAMoveAtOnce_data();
    void accessKeyThenAMoveAtOnce();
    void heldKeyRepeatsAreRecognised();
    void heldKeyPressesItsControlOnce_data();
    void heldKeyPressesItsControlOnce();

private:
    void press(const Key &key);
    void showTallies();
};

void KeysTest::initTestCase()
{
    quietPlatformNotes();
}

// A game under way, yellow to move with four counters down, after a yellow win that the tallies
// count: whatever a key might clear or pass on shows.
void KeysTest::init()
{
    openWindow();
    activateWindow();
    for (char column : std::string_view("ababab"))
        clickColumn(*window, column);
    clickColumn(*window, 'a');
    QCOMPARE(window->game().tallies.yellowtally, 1);
    named<QPushButton>(*window, "newgame")->click();
    for (char column : std::string_view("ddee"))
        clickColumn(*window, column);
    QCOMPARE(beeps, 0);
    named<QPushButton>(*window, "newgame")->setFocus();
}

void KeysTest::cleanup()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    closeWindow();
}

// As the platform delivers a key: to the window that has the keyboard, which hands it on.
void KeysTest::press(const Key &key)
{
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key.code, key.text, key.modifiers);
}

void KeysTest::showTallies()
{
    window->optionsDialog()->findChild<QCheckBox *>(QStringLiteral("showwins"))->click();
    QVERIFY(named<QPushButton>(*window, "reset")->isVisible());
    activateWindow();
    named<QPushButton>(*window, "newgame")->setFocus();
}

// clang-format off
void KeysTest::digitsDropInTheirColumn_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("column");
    for (int column = 0; column < dropline::columns; ++column) {
        const QString digit = QString::number(column + 1);
        QTest::addRow("%s", qPrintable(digit)) << Key{Qt::Key(Qt::Key_1 + column), digit, {}} << column;
    }
    QTest::newRow("keypad 4") << Key{Qt::Key_4, QStringLiteral("4"), Qt::KeypadModifier} << 3;
    // Where the digits are shifted, as on a French keyboard, the character is what counts.
    QTest::newRow("shifted 1") << Key{Qt::Key_1, QStringLiteral("1"), Qt::ShiftModifier} << 0;
}
// clang-format on

void KeysTest::digitsDropInTheirColumn()
{
    QFETCH(Key, key);
    QFETCH(int, column);
    const GameState before = window->game();
    press(key);
    dropline::Board expected = before.board;
    expected.set(column, *dropline::landingrow(before.board, column), dropline::yellow);
    QCOMPARE(window->game().board, expected);
    QCOMPARE(window->game().turn, dropline::Colour::red);
    QCOMPARE(window->game().tallies, before.tallies);
    QCOMPARE(beeps, 0);
}

// clang-format off
// Every key of the toolkit's list as pressed alone; every character the list has no key for; and
// every printable ASCII character with Ctrl, with Alt and with Meta held. The focused button's own
// keys and the access keys have tables of their own below.
void KeysTest::everyOtherKeyChangesNothing_data()
{
    QTest::addColumn<Key>("key");
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    for (int index = 0; index < keys.keyCount(); ++index) {
        const auto code = Qt::Key(keys.value(index));
        if ((code >= Qt::Key_1 && code <= Qt::Key_7) || code == Qt::Key_Space || code == Qt::Key_Select ||
            code == Qt::Key_Return || code == Qt::Key_Enter)
            continue;
        QTest::addRow("%s", keys.key(index)) << Key{code, plainText(code), {}};
    }
    for (int code = 'A'; code <= 0xde; ++code)
        if (QChar(code).isUpper())
            QTest::addRow("Shift+%s", qPrintable(QString(QChar(code))))
                << Key{Qt::Key(code), QString(QChar(code)), Qt::ShiftModifier};

    // Digits of other scripts and other number signs are not the characters "1" to "7".
    const std::initializer_list<std::pair<const char *, QString>> characters{
        {"arabic-indic one", QStringLiteral("\u0661")},
        {"arabic-indic four", QStringLiteral("\u0664")},
        {"extended arabic-indic one", QStringLiteral("\u06f1")},
        {"devanagari one", QStringLiteral("\u0967")},
        {"bengali four", QStringLiteral("\u09ea")},
        {"thai one", QStringLiteral("\u0e51")},
        {"fullwidth one", QStringLiteral("\uff11")},
        {"fullwidth seven", QStringLiteral("\uff17")},
        {"subscript one", QStringLiteral("\u2081")},
        {"circled one", QStringLiteral("\u2460")},
        {"roman numeral one", QStringLiteral("\u2160")},
        {"mathematical bold one", QStringLiteral("\U0001d7cf")},
        {"keycap one", QStringLiteral("1\u20e3")},
        {"euro sign", QStringLiteral("\u20ac")},
        {"greek alpha", QStringLiteral("\u03b1")},
        {"cyrillic de", QStringLiteral("\u0434")},
        {"cjk one", QStringLiteral("\u4e00")},
        {"emoji", QStringLiteral("\U0001f642")},
        {"two digits at once", QStringLiteral("12")},
    };
    for (const auto &[name, text] : characters)
        QTest::newRow(name) << Key{text.size() == 1 ? Qt::Key(text[0].toUpper().unicode()) : Qt::Key_unknown, text, {}};

    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        for (int code = 0x21; code <= 0x7e; ++code) {
            const QChar character(code);
            // Alt with the letter of a caption is an access key.
            if (modifier == Qt::AltModifier && QStringLiteral("npefa").contains(character.toLower()))
                continue;
            QTest::addRow("%s%c", qPrintable(modifierName(modifier)), char(code))
                << Key{Qt::Key(character.toUpper().unicode()), QString(character), modifier};
        }
}
// clang-format on

void KeysTest::everyOtherKeyChangesNothing()
{
    QFETCH(Key, key);
    const GameState before = window->game();
    const QString caption = window->windowTitle();
    press(key);
    QCOMPARE(window->game(), before);
    QCOMPARE(beeps, 0);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->isVisible());
    QVERIFY2(!QApplication::activePopupWidget(), "a menu opened");
    QVERIFY2(!anyButtonDown(*window), "a button is about to be pressed");
    QVERIFY2(!window->findChild<QWidget *>(QStringLiteral("Form2")), "the About box opened");
    QVERIFY2(!window->findChild<QWidget *>(QStringLiteral("Form3")), "the Options dialog opened");
}

// clang-format off
// Space, Return and keypad Enter press the focused button, as they do on the buttons of a dialog.
void KeysTest::focusedButtonKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Key>("key");
    QTest::addColumn<Command>("command");
    const Key space{Qt::Key_Space, QStringLiteral(" "), {}};
    QTest::newRow("Space on New Game") << "newgame" << space << Command::newgame;
    QTest::newRow("Select on New Game") << "newgame" << Key{Qt::Key_Select, {}, {}} << Command::newgame;
    QTest::newRow("Space on the mode button") << "player1or2" << space << Command::switchMode;
    QTest::newRow("Space on Reset") << "reset" << space << Command::reset;
    QTest::newRow("Space on Exit") << "exitbttn" << space << Command::exit;
    const Key returnKey{Qt::Key_Return, QStringLiteral("\r"), {}};
    const Key enter{Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier};
    QTest::newRow("Return on New Game") << "newgame" << returnKey << Command::newgame;
    QTest::newRow("Enter on New Game") << "newgame" << enter << Command::newgame;
    QTest::newRow("Return on the mode button") << "player1or2" << returnKey << Command::switchMode;
    QTest::newRow("Enter on the mode button") << "player1or2" << enter << Command::switchMode;
    QTest::newRow("Return on Reset") << "reset" << returnKey << Command::reset;
    QTest::newRow("Enter on Reset") << "reset" << enter << Command::reset;
    QTest::newRow("Return on Exit") << "exitbttn" << returnKey << Command::exit;
    QTest::newRow("Enter on Exit") << "exitbttn" << enter << Command::exit;
    // With Ctrl, Alt or Shift held the key is no press of the button.
    QTest::newRow("Ctrl+Return on New Game")
        << "newgame" << Key{Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier} << Command::nothing;
    QTest::newRow("Shift+Enter on the mode button")
        << "player1or2" << Key{Qt::Key_Enter, QStringLiteral("\r"), Qt::ShiftModifier | Qt::KeypadModifier} << Command::nothing;
}
// clang-format on

void KeysTest::focusedButtonKeys()
{
    QFETCH(QString, focus);
    QFETCH(Key, key);
    QFETCH(Command, command);
    showTallies();
    named<QPushButton>(*window, qPrintable(focus))->setFocus();
    const GameState before = window->game();
    press(key);
    QCOMPARE(window->isVisible(), command != Command::exit);
    QCOMPARE(window->game(), afterCommand(before, command));
    QCOMPARE(beeps, 0);
}

// clang-format off
// Alt with the marked letter of a caption works the control, as a click on it would, the moment the
// key arrives: the visible buttons, and the menus of the menu bar, which open for the keys that
// follow. The items of a closed menu take no access key, so Alt+E is the Exit button's.
void KeysTest::accessKeys_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<bool>("tallies");
    QTest::addColumn<Command>("command");
    QTest::newRow("Alt+N, New Game") << QChar(u'n') << false << Command::newgame;
    QTest::newRow("Alt+P, the mode button") << QChar(u'p') << false << Command::switchMode;
    QTest::newRow("Alt+R, Reset while shown") << QChar(u'r') << true << Command::reset;
    QTest::newRow("Alt+R, Reset while hidden") << QChar(u'r') << false << Command::nothing;
    QTest::newRow("Alt+E, Exit") << QChar(u'e') << false << Command::exit;
    QTest::newRow("Alt+F, the File menu") << QChar(u'f') << false << Command::fileMenu;
    QTest::newRow("Alt+A, the About menu") << QChar(u'a') << false << Command::aboutMenu;
}
// clang-format on

void KeysTest::accessKeys()
{
    QFETCH(QChar, letter);
    QFETCH(bool, tallies);
    QFETCH(Command, command);
    if (tallies)
        showTallies();
    const GameState before = window->game();
    press({Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier});
    QVERIFY(!anyButtonDown(*window));
    QCOMPARE(window->isVisible(), command != Command::exit);
    QCOMPARE(window->game(), afterCommand(before, command));
    QCOMPARE(beeps, 0);
    if (command == Command::fileMenu || command == Command::aboutMenu) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no menu opened");
        QCOMPARE(menu->objectName(), command == Command::fileMenu ? QStringLiteral("file") : QStringLiteral("about"));
        QTest::keyClick(menu, Qt::Key_Escape); // and closed again, it leaves the game as it was
        QVERIFY(!menu->isVisible());
        QCOMPARE(window->game(), before);
        return;
    }
    QVERIFY(!QApplication::activePopupWidget());
}

// clang-format off
// A practised player types the next key before the event loop has turned: the move acts on the
// state the access key's command left.
void KeysTest::accessKeyThenAMoveAtOnce_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QChar>("move");
    QTest::addColumn<int>("counters");
    QTest::addColumn<int>("yellowtally");
    QTest::addColumn<bool>("oneplayer");
    // After a win, New Game opens the board again for the move.
    QTest::newRow("Alt+N, then 4 after a win")
        << yellowWinsUpColumnOne << QChar(u'n') << QChar(u'4') << 1 << 2 << false;
    // Reset comes first, so the win is counted from zero.
    QTest::newRow("Alt+R, then a winning 1")
        << QString(yellowWinsUpColumnOne).chopped(1) << QChar(u'r') << QChar(u'1') << 7 << 1 << false;
    // The move is the new mode's, and the computer answers it.
    QTest::newRow("Alt+P, then 4") << "" << QChar(u'p') << QChar(u'4') << 2 << 0 << true;
}
// clang-format on

void KeysTest::accessKeyThenAMoveAtOnce()
{
    QFETCH(QString, before);
    QFETCH(QChar, letter);
    QFETCH(QChar, move);
    QFETCH(int, counters);
    QFETCH(int, yellowtally);
    QFETCH(bool, oneplayer);
    showTallies();
    named<QPushButton>(*window, "newgame")->click();
    for (QChar column : before)
        press({Qt::Key(column.unicode()), QString(column), {}});

    press({Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier});
    press({Qt::Key(move.unicode()), QString(move), {}});

    QCOMPARE(beeps, 0);
    const GameState &after = window->game();
    QCOMPARE(after.board.at(move.unicode() - '1', dropline::rows - 1), dropline::yellow);
    int placed = 0;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            placed += after.board.at(column, row) != 0;
    QCOMPARE(placed, counters);
    QCOMPARE(after.tallies.yellowtally, yellowtally);
    QCOMPARE(dropline::oneplayer(after), oneplayer);
}

// A key held down comes from the window system as a release and a press at the same moment, again
// and again, whether or not the toolkit has marked them as repeats: only the first press drops a
// counter, and a press at a later moment is a new one. The scan code and the moments are the
// window system's own, which only its events carry.
void KeysTest::heldKeyRepeatsAreRecognised()
{
    const quint32 scanCodeOf4 = 13;
    auto send = [this](QEvent::Type type, ulong moment, bool marked) {
        QKeyEvent key(type, Qt::Key_4, Qt::NoModifier, scanCodeOf4, 0, 0, QStringLiteral("4"), marked);
        key.setTimestamp(moment);
        QApplication::sendEvent(named<QPushButton>(*window, "newgame"), &key);
    };
    auto inColumn4 = [this] {
        int counters = 0;
        for (int row = 0; row < dropline::rows; ++row)
            counters += window->game().board.at(3, row) != 0;
        return counters;
    };
    const int counters = inColumn4();
    send(QEvent::KeyPress, 1000, false);
    QCOMPARE(inColumn4(), counters + 1);
    send(QEvent::KeyRelease, 1660, true);
    send(QEvent::KeyPress, 1660, true);
    send(QEvent::KeyRelease, 1700, false);
    send(QEvent::KeyPress, 1700, false);
    QCOMPARE(inColumn4(), counters + 1);
    send(QEvent::KeyRelease, 1740, false);
    send(QEvent::KeyPress, 2500, false);
    QCOMPARE(inColumn4(), counters + 2);
    QCOMPARE(beeps, 0);
}

// clang-format off
// Each control of the three windows that takes the keyboard, with a key held down on it that
// presses a button: Space and Select on every button, box and level, and Return and Enter, which
// press the focused button of the main window and a dialog's OK from every control.
void KeysTest::heldKeyPressesItsControlOnce_data()
{
    QTest::addColumn<Window>("in");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Key>("key");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("marked");
    struct Named {
        const char *name;
        Key key;
    };
    const std::array<Named, 2> pushingDown{{{"Space", {Qt::Key_Space, QStringLiteral(" "), {}}},
                                            {"Select", {Qt::Key_Select, {}, {}}}}};
    const std::array<Named, 2> pressing{{{"Return", {Qt::Key_Return, QStringLiteral("\r"), {}}},
                                         {"Enter", {Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier}}}};
    auto rows = [](Window in, const char *window, const char *focus, const Named &key, const char *pressed) {
        for (bool marked : {true, false})
            QTest::addRow("%s held on %s's %s, %s", key.name, window, focus, marked ? "marked" : "in two reads")
                << in << focus << key.key << pressed << marked;
    };
    for (const char *button : {"newgame", "player1or2", "reset", "exitbttn"})
        for (const Named &key : pushingDown)
            rows(Window::main, "Form1", button, key, button);
    for (const char *button : {"newgame", "player1or2", "reset", "exitbttn"})
        for (const Named &key : pressing)
            rows(Window::main, "Form1", button, key, button);
    for (const char *control : {"showwins", "difficult", "medium", "easy", "Command1"})
        for (const Named &key : pushingDown)
            rows(Window::options, "Form3", control, key, control);
    for (const char *control : {"Combo1", "showwins", "difficult", "medium", "easy", "Command1"})
        for (const Named &key : pressing)
            rows(Window::options, "Form3", control, key, "Command1");
    for (const Named &key : pushingDown)
        rows(Window::about, "Form2", "Command1", key, "Command1");
    for (const Named &key : pressing)
        rows(Window::about, "Form2", "Command1", key, "Command1");
}
// clang-format on

// The key goes down, repeats three times as the window system sends a held key, a release and a
// press at one moment, each pair marked as repeats where the toolkit read it at once, or a plain
// release and press where it read them in two reads, and comes up. Its control is pressed once:
// Return and Enter as they go down, Space and Select as they first come up, however long held.
void KeysTest::heldKeyPressesItsControlOnce()
{
    QFETCH(Window, in);
    QFETCH(QString, focus);
    QFETCH(Key, key);
    QFETCH(QString, pressed);
    QFETCH(bool, marked);
    showTallies();
    QWidget *shown = window.get();
    if (in == Window::options) {
        action(*window, "options")->trigger();
        shown = window->optionsDialog();
    } else if (in == Window::about) {
        action(*window, "about_")->trigger();
        shown = aboutBox(*window);
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    auto *control = named<QWidget>(*shown, qPrintable(focus));
    QSignalSpy clicked(named<QAbstractButton>(*shown, qPrintable(pressed)), &QAbstractButton::clicked);

    const quint32 scanCode = 65;
    auto send = [&](QEvent::Type type, ulong moment, bool repeat) {
        QKeyEvent sent(type, key.code, key.modifiers, scanCode, 0, 0, key.text, repeat);
        sent.setTimestamp(moment);
        QApplication::sendEvent(control, &sent);
    };
    send(QEvent::KeyPress, 1000, false);
    for (ulong moment : {1660, 1700, 1740}) {
        send(QEvent::KeyRelease, moment, marked);
        send(QEvent::KeyPress, moment, marked);
    }
    send(QEvent::KeyRelease, 1780, false);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(beeps, 0);
}

QTEST_MAIN(KeysTest)
#include "test_keys.moc"
