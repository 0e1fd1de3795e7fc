// Keys as a real X server delivers them, typed and held through xdotool on a private Xvfb with
// openbox, where a held key auto-repeats: a held key acts once, and Return and Enter are OK's keys
// from every control of the Options dialog. Run under the toolkit's own theme and, with
// XDG_CURRENT_DESKTOP=GNOME, under GNOME's, which gives Return to the focused control. Skipped
// where Xvfb, openbox, xdotool or (for GNOME's) the toolkit's GTK theme support is missing, unless
// every tool is expected.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "support/desktoptest.h"
#include "support/neededtool.h"
#include "support/toolrun.h"
#include "support/windowhelpers.h"

namespace {

// How long a key is held: past the server's delay before repeating, and a dozen repeats more.
constexpr int heldFor = 1300;

// The repeats that reached the program, of every key.
class RepeatCounter final : public QObject
{
public:
    int repeats = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A repeat that would work an access key comes first as the question whether the focused
        // control takes it as a plain key.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++repeats;
        return false;
    }
};

// A key sent; an xdotool that hangs is stopped, and fails the row, well before the test's time runs out.
void xdotool(const QStringList &arguments)
{
    ToolSetup setup;
    setup.seconds = 10;
    const Outcome sent = run(QStringLiteral("xdotool"), arguments, setup);
    QVERIFY2(sent.exitCode == 0, qPrintable(sent.output));
}

// Typed once: down and up at once.
void type(const QString &keys)
{
    xdotool({QStringLiteral("key"), keys});
    QTest::qWait(100);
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

private:
    // Holds the keys down, as a player does, and lets go; the repeats must have come.
    void hold(const QString &keys);
    // The Options dialog open, with the keyboard on the named control.
    Form3 *openOptionsAt(const char *control);

    const PrivateDisplay &display;
    RepeatCounter counter;
};

void KeysOnXTest::initTestCase()
{
    DROPLINE_NEED_DISPLAY(display);
    DROPLINE_NEED_TOOL("xdotool", "xdotool");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Under GNOME's name the toolkit takes GNOME's theme, where it is installed.
    if (qgetenv("XDG_CURRENT_DESKTOP") == "GNOME" && !gtkThemeLoaded())
        DROPLINE_MISSING(QStringLiteral("the toolkit's GTK theme did not load (package qt6-gtk-platformtheme)"));
    qApp->installEventFilter(&counter);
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

void KeysOnXTest::hold(const QString &keys)
{
    counter.repeats = 0;
    xdotool({QStringLiteral("keydown"), keys});
    QTest::qWait(heldFor);
    xdotool({QStringLiteral("keyup"), keys});
    QTest::qWait(200);
    QVERIFY2(counter.repeats >= 5, qPrintable(QStringLiteral("%1 repeats of %2").arg(counter.repeats).arg(keys)));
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

// The private display is started, and the desktop's name taken from the environment, before the
// application, which reads them once, at its start.
int main(int argc, char **argv)
{
    return execOnPrivateDesktop<KeysOnXTest>(argc, argv, "1920x1080x24");
}

#include "test_keysonx.moc"
