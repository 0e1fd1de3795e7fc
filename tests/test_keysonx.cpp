// Keys as a real X server delivers them, typed and held through xdotool on a private Xvfb with
// openbox, where a held key auto-repeats: a held key acts once, on the main window, in its menus,
// in the Options dialog and on the About box, and Return and Enter are OK's keys from every control
// of the Options dialog. Every wait is for the keys to arrive: a dozen repeats, the last release. Run under the
// toolkit's own theme and, with XDG_CURRENT_DESKTOP=GNOME, under GNOME's, which gives Return to the focused control.
// Skipped where Xvfb, openbox, xdotool or (for GNOME's) the toolkit's GTK theme support is missing, unless every tool
// is expected.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "support/desktoptest.h"
#include "support/neededtool.h"
#include "support/toolrun.h"
#include "support/windowhelpers.h"

namespace {

// The repeats of a key held down: a dozen past the server's delay before it repeats.
constexpr int repeatsHeld = 12;
// How long the keys may take to arrive, on a busy machine too: only a failure waits this long.
constexpr int arrivalLimit = 10000;

// The keys that reached the program from the window system. Each of its key events comes to a
// window before any control, and a press comes to it twice: first as the question whether it works
// a shortcut, and then, unless it did, as the press. Only the window system's events carry a scan
// code.
class KeyTrail final : public QObject
{
public:
    // Presses of a key held down: marked as repeats, or at the very moment of the key's release,
    // as repeats come when the toolkit reads their release and press in two reads.
    int repeats = 0;
    int releases = 0;
    // The keys down now, by their scan codes.
    QSet<quint32> down;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWindowType() ||
            (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Seen seen{key->nativeScanCode(), key->timestamp()};
        if (seen.scanCode == 0)
            return false;
        if (type == QEvent::KeyRelease) {
            lastRelease = seen;
            ++releases;
            down.remove(seen.scanCode);
        } else if (seen != lastPress) {
            if (key->isAutoRepeat() || seen == lastRelease)
                ++repeats;
            lastPress = seen;
            down.insert(seen.scanCode);
        }
        return false;
    }

private:
    struct Seen {
        quint32 scanCode = 0;
        quint64 moment = 0;
        bool operator==(const Seen &) const = default;
    };
    Seen lastPress;
    Seen lastRelease;
};

// A key sent; an xdotool that hangs is stopped, and fails the row, well before the test's time runs out.
void xdotool(const QStringList &arguments)
{
    ToolSetup setup;
    setup.seconds = 10;
    const Outcome sent = run(QStringLiteral("xdotool"), arguments, setup);
    QVERIFY2(sent.exitCode == 0, qPrintable(sent.output));
}

int counters(const dropline::GameState &state)
{
    int placed = 0;
    for (int column = 0; column < dropline::columns; ++column)
        for (int row = 0; row < dropline::rows; ++row)
            placed += state.board.at(column, row) != 0;
    return placed;
}

int counters(const Form1 &window)
{
    return counters(window.game());
}

bool gtkThemeLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3.so");
}

} // namespace

class KeysOnXTest : public QObject, private WindowFixture
{
    Q_OBJECT

public:
    explicit KeysOnXTest(const PrivateDisplay &display) : display(display) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void heldAccessKeyOpensItsMenuOnce_data();
    void heldAccessKeyOpensItsMenuOnce();
    void returnIsOkFromEveryControl_data();
    void returnIsOkFromEveryControl();
    void heldSpaceTogglesTheCheckBoxOnce();
    void heldKeyOpensTheAboutBoxOnce_data();
    void heldKeyOpensTheAboutBoxOnce();

private:
    // Types the keys once, down and up at once, and waits until every one has come up.
    void type(const QString &keys);
    // Holds the keys down, as a player does, until a dozen repeats have come, lets go, and waits
    // until every one has come up.
    void hold(const QString &keys);
    void waitUntilUp(const QString &keys, int releasesBefore);
    // The Options dialog open, with the keyboard on the named control.
    Form3 *openOptionsAt(const char *control);

    const PrivateDisplay &display;
    KeyTrail trail;
};

void KeysOnXTest::initTestCase()
{
    DROPLINE_NEED_DISPLAY(display);
    DROPLINE_NEED_TOOL("xdotool", "xdotool");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Under GNOME's name the toolkit takes GNOME's theme, where it is installed.
    if (qgetenv("XDG_CURRENT_DESKTOP") == "GNOME" && !gtkThemeLoaded())
        DROPLINE_MISSING(QStringLiteral("the toolkit's GTK theme did not load (package qt6-gtk-platformtheme)"));
    qApp->installEventFilter(&trail);
}

void KeysOnXTest::init()
{
    openWindow();
    activateWindow();
}

void KeysOnXTest::cleanup()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    closeWindow();
}

void KeysOnXTest::type(const QString &keys)
{
    const int releases = trail.releases;
    xdotool({QStringLiteral("key"), keys});
    waitUntilUp(keys, releases);
}

void KeysOnXTest::hold(const QString &keys)
{
    trail.repeats = 0;
    xdotool({QStringLiteral("keydown"), keys});
    QTRY_VERIFY2_WITH_TIMEOUT(trail.repeats >= repeatsHeld,
                              qPrintable(QStringLiteral("%1 repeats of %2").arg(trail.repeats).arg(keys)),
                              arrivalLimit);
    const int releases = trail.releases;
    xdotool({QStringLiteral("keyup"), keys});
    waitUntilUp(keys, releases);
}

// Every key of the chord, "alt+p" for one, is released once more, and none is down.
void KeysOnXTest::waitUntilUp(const QString &keys, int releasesBefore)
{
    const int chord = int(keys.count(QLatin1Char('+'))) + 1;
    auto stillDown = [this] {
        QStringList codes;
        for (quint32 code : trail.down)
            codes << QString::number(code);
        return codes.join(QLatin1Char(' '));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(trail.releases >= releasesBefore + chord && trail.down.isEmpty(),
                              qPrintable(QStringLiteral("%1 releases of the %2 keys of %3; down still: %4")
                                             .arg(trail.releases - releasesBefore)
                                             .arg(chord)
                                             .arg(keys, stillDown())),
                              arrivalLimit);
}

Form3 *KeysOnXTest::openOptionsAt(const char *control)
{
    action(*window, "options")->trigger();
    Form3 *dialog = window->optionsDialog();
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    giveFocus(*named<QWidget>(*dialog, control));
    return dialog;
}

// Each row starts from a new game in two-player mode, with the focus on New Game unless it says
// otherwise; `typed` is typed first, a key at a time, and then `held` is held down.
void KeysOnXTest::heldKeyActsOnce_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("counters");
    QTest::addColumn<bool>("oneplayer");
    QTest::addColumn<int>("beeps");
    QTest::newRow("4, two players") << "newgame" << QStringList() << "4" << 1 << false << 0;
    // The computer answers every move at once, so each repeat found yellow to move again.
    QTest::newRow("4, one player") << "newgame" << QStringList{"alt+p"} << "4" << 2 << true << 0;
    QTest::newRow("4 on a full column, one beep")
        << "newgame" << QStringList{"4", "4", "4", "4", "4", "4"} << "4" << 6 << false << 1;
    QTest::newRow("keypad 4") << "newgame" << QStringList() << "KP_4" << 1 << false << 0;
    QTest::newRow("Alt+P") << "newgame" << QStringList() << "alt+p" << 0 << true << 0;
    QTest::newRow("Return on the mode button") << "player1or2" << QStringList() << "Return" << 0 << true << 0;
    QTest::newRow("keypad Enter on the mode button") << "player1or2" << QStringList() << "KP_Enter" << 0 << true << 0;
    QTest::newRow("Space on the mode button") << "player1or2" << QStringList() << "space" << 0 << true << 0;
    // The menu's item acts and the menu closes; the repeats then reach the window.
    QTest::newRow("1 in the File menu, then on the window")
        << "newgame" << QStringList{"alt+f"} << "1" << 0 << true << 0;
    QTest::newRow("Return on 1 Player in the File menu, then on the mode button")
        << "player1or2" << QStringList{"alt+f", "Down"} << "Return" << 0 << true << 0;
}

void KeysOnXTest::heldKeyActsOnce()
{
    QFETCH(QString, focus);
    QFETCH(QStringList, typed);
    QFETCH(QString, held);
    QFETCH(int, counters);
    QFETCH(bool, oneplayer);
    QFETCH(int, beeps);
    giveFocus(*named<QWidget>(*window, qPrintable(focus)));
    for (const QString &keys : typed)
        type(keys);
    hold(held);
    QCOMPARE(::counters(*window), counters);
    QCOMPARE(dropline::oneplayer(window->game()), oneplayer);
    QCOMPARE(this->beeps, beeps);
    QVERIFY(!QApplication::activePopupWidget());
}

void KeysOnXTest::heldAccessKeyOpensItsMenuOnce_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << "alt+f"
                           << "file";
    QTest::newRow("Alt+A") << "alt+a"
                           << "about";
}

// The menu opens on the first press and stays open while the key is held and after: the repeats
// neither close it nor open it again.
void KeysOnXTest::heldAccessKeyOpensItsMenuOnce()
{
    QFETCH(QString, held);
    QFETCH(QString, menu);
    auto *opened = window->findChild<QMenu *>(menu);
    QSignalSpy shown(opened, &QMenu::aboutToShow);
    QSignalSpy hidden(opened, &QMenu::aboutToHide);
    hold(held);
    QCOMPARE(QApplication::activePopupWidget(), opened);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);
    QCOMPARE(counters(*window), 0);
    QVERIFY(!dropline::oneplayer(window->game()));
}

// With a counter down and the tallies shown, the focus on one of the dialog's controls, Return or
// the keypad's Enter typed once or held: the dialog hides and nothing else changes. The list does
// not open, the check box and the level stay as they were, and the keys that repeat after the
// dialog has gone press nothing on the main window.
void KeysOnXTest::returnIsOkFromEveryControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("held");
    for (const char *control : {"Combo1", "difficult", "medium", "easy", "showwins", "Command1"})
        for (const char *key : {"Return", "KP_Enter"}) {
            QTest::addRow("%s on %s", key, control) << control << key << false;
            QTest::addRow("%s held on %s", key, control) << control << key << true;
        }
}

void KeysOnXTest::returnIsOkFromEveryControl()
{
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(bool, held);
    type(QStringLiteral("4"));
    Form3 *dialog = window->optionsDialog();
    named<QCheckBox>(*dialog, "showwins")->click();
    QVERIFY(openOptionsAt(qPrintable(focus)));
    const dropline::GameState before = window->game();

    if (held)
        hold(key);
    else
        type(key);

    QTRY_VERIFY(dialog->isHidden());
    QVERIFY(!named<QComboBox>(*dialog, "Combo1")->view()->isVisible());
    QCOMPARE(named<QComboBox>(*dialog, "Combo1")->currentText(), QStringLiteral("Green"));
    QVERIFY(named<QCheckBox>(*dialog, "showwins")->isChecked());
    QCOMPARE(dialog->level(), dropline::Level::medium);
    QCOMPARE(counters(*window), counters(before));
    QVERIFY(window->game() == before);
    QCOMPARE(beeps, 0);
}

// Space held on "Show total wins" checks it once, and the tallies show.
void KeysOnXTest::heldSpaceTogglesTheCheckBoxOnce()
{
    Form3 *dialog = openOptionsAt("showwins");
    QVERIFY(dialog);
    auto *showwins = named<QCheckBox>(*dialog, "showwins");
    QSignalSpy toggled(showwins, &QCheckBox::toggled);
    hold(QStringLiteral("space"));
    QCOMPARE(toggled.count(), 1);
    QVERIFY(showwins->isChecked());
    QVERIFY(named<QWidget>(*window, "totalwins")->isVisible());
    QVERIFY(dialog->isVisible());
}

void KeysOnXTest::heldKeyOpensTheAboutBoxOnce_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("Return") << "Return";
    QTest::newRow("keypad Enter") << "KP_Enter";
    QTest::newRow("the item's letter") << "a";
}

// The About menu opened by its access key, on its item About...: held down, a key that chooses the
// item opens the box once, and the box stays open, its OK pressed by none of the key's repeats.
void KeysOnXTest::heldKeyOpensTheAboutBoxOnce()
{
    QFETCH(QString, held);
    type(QStringLiteral("alt+a"));
    QCOMPARE(QApplication::activePopupWidget(), window->findChild<QMenu *>(QStringLiteral("about")));
    hold(held);
    const Form2 *box = aboutBox(*window);
    QVERIFY2(box && box->isVisible(), "the About box closed");
    QCOMPARE(window->findChildren<Form2 *>().size(), 1);
    QVERIFY(!QApplication::activePopupWidget());
}

// The private display is started, and the desktop's name taken from the environment, before the
// application, which reads them once, at its start.
int main(int argc, char **argv)
{
    return execOnPrivateDesktop<KeysOnXTest>(argc, argv, "1920x1080x24");
}

#include "test_keysonx.moc"
