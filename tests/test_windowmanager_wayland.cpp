// The dialogs under KDE Plasma's window manager with the game as a native Wayland client of it,
// where KWin draws the title bars: run inside a headless KWin (tests/support/kwinsession.sh) on
// Qt's Wayland platform. What KWin offers for each window and where it puts it are read from KWin
// itself, through its scripting interface, since on Wayland a client is told neither; keys are
// typed through KWin, as a player types them. Skipped where Qt's Wayland platform is not
// installed, unless every tool is expected.

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QTest>

#include <linux/input-event-codes.h>

#include "startup/runend.h"
#include "support/kwinfakekeyboard.h"
#include "support/kwinscript.h"
#include "support/neededtool.h"
#include "support/windowhelpers.h"

// Whether a window has been given its update since this was made.
struct UpdateDelivered final : QObject {
    explicit UpdateDelivered(QWindow *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen = seen || event->type() == QEvent::UpdateRequest;
        return false;
    }
    bool seen = false;
};

// KWin answers within a frame on an idle machine; on one running several suites at once, it can
// take seconds. The limit, in milliseconds, only says when a wait has failed.
constexpr int kwinAnswersWithin = 20000;

class WaylandWindowManagerTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { openWindow(); }
    void cleanup();

    void dialogsAreFixedSecondaryWindows_data();
    void dialogsAreFixedSecondaryWindows();
    void dialogsAreCentredByTheirFrame_data() { dialogsAreFixedSecondaryWindows_data(); }
    void dialogsAreCentredByTheirFrame();
    void minimizedDialogComesBackWhenCalled_data() { dialogsAreFixedSecondaryWindows_data(); }
    void minimizedDialogComesBackWhenCalled();

private:
    QWidget *showDialog(const QString &item, const QString &dialog);
    QJsonObject held(const QString &title);
    QJsonObject held(const QWidget *shown) { return held(shown->windowTitle()); }
    static QRect frame(const QJsonObject &held);

    KWinScript kwin;
    KWinFakeKeyboard keyboard;
};

void WaylandWindowManagerTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    // The fake keyboard's desktop entry goes in the session's own home, never in the user's.
    const QString session = qEnvironmentVariable("DROPLINE_KWIN_FOLDER");
    QVERIFY2(!session.isEmpty() && qEnvironmentVariable("XDG_DATA_HOME").startsWith(session + QLatin1Char('/')),
             "not run inside tests/support/kwinsession.sh");
    QVERIFY2(kwin.attach(), "KWin's scripting interface is not on the session bus");
    DROPLINE_NEED_TOOL("kbuildsycoca5", "libkf5service-bin");
    QVERIFY2(keyboard.open(), qPrintable(keyboard.why()));
}

// QtWayland 6.4 can abort when a window is hidden while the compositor's answer to its last frame
// is being handled on the toolkit's frame thread (wl_proxy_unref's assertion). The game's dialogs
// wait for that answer themselves; the main window, which the game leaves to the end of the
// process, goes here only once the toolkit has delivered an update asked for now, which waits for
// that answer. A minimized window gets no answer, and none can come as it goes.
void WaylandWindowManagerTest::cleanup()
{
    for (QWindow *shown : QGuiApplication::topLevelWindows()) {
        if (!shown->isVisible() || held(shown->title()).value(QLatin1String("minimized")).toBool())
            continue;
        UpdateDelivered delivered(shown);
        shown->requestUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(delivered.seen, kwinAnswersWithin);
    }
    closeWindow();
}

// clang-format off
void WaylandWindowManagerTest::dialogsAreFixedSecondaryWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<int>("itemKey");
    QTest::newRow("About box") << "about_" << "Form2" << QSize(4665 / 15, 3480 / 15) << KEY_A << KEY_A;
    QTest::newRow("Options dialog") << "options" << "Form3" << QSize(3630 / 15, 3615 / 15) << KEY_F << KEY_O;
}
// clang-format on

// What KWin holds of the window of the game with the title given, once it is there: what it
// offers, its state and its frame, and the title of the window it belongs to.
QJsonObject WaylandWindowManagerTest::held(const QString &title)
{
    return kwin
        .run(QStringLiteral(R"(
var found = {};
var own = ownWindows();
for (var i = 0; i < own.length; ++i) {
    var w = own[i];
    if (w.caption == %1) {
        var g = w.frameGeometry;
        found = {minimizable: w.minimizable, maximizable: w.maximizable, resizeable: w.resizeable,
                 minimized: w.minimized, active: w.active, transient: w.transient,
                 transientFor: w.transientFor ? w.transientFor.caption : "",
                 frame: [g.x, g.y, g.width, g.height]};
    }
}
report(found);
)")
                 .arg(KWinScript::literal(title)))
        .toObject();
}

QRect WaylandWindowManagerTest::frame(const QJsonObject &held)
{
    const QJsonArray frame = held.value(QLatin1String("frame")).toArray();
    return {frame.at(0).toInt(), frame.at(1).toInt(), frame.at(2).toInt(), frame.at(3).toInt()};
}

// The dialog the menu item shows, once KWin has framed it.
QWidget *WaylandWindowManagerTest::showDialog(const QString &item, const QString &dialog)
{
    action(*window, qPrintable(item))->trigger();
    auto *shown = window->findChild<QWidget *>(dialog);
    if (!shown || !QTest::qWaitForWindowExposed(shown, kwinAnswersWithin))
        return nullptr;
    if (!QTest::qWaitFor([&] { return frame(held(shown)).height() > shown->height() + 10; }, kwinAnswersWithin))
        return nullptr;
    return shown;
}

// A dialog belongs to the main window and its size cannot change, as the toolkit tells KWin
// (xdg_toplevel's parent, and a least size equal to the greatest): so KWin offers neither to
// maximize it nor to resize it. KWin 5.27 offers to minimize every dialog that is not of a special
// kind, whatever the client says (XdgToplevelWindow::isMinimizable()): a minimized dialog comes
// back when it is called, below.
void WaylandWindowManagerTest::dialogsAreFixedSecondaryWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QSize, client);
    QWidget *shown = showDialog(item, dialog);
    QVERIFY(shown);
    QCOMPARE(shown->size(), client);
    const QJsonObject dialogHeld = held(shown);
    QCOMPARE(dialogHeld.value(QLatin1String("transient")).toBool(), true);
    QCOMPARE(dialogHeld.value(QLatin1String("transientFor")).toString(), window->windowTitle());
    QCOMPARE(dialogHeld.value(QLatin1String("maximizable")).toBool(), false);
    QCOMPARE(dialogHeld.value(QLatin1String("resizeable")).toBool(), false);
}

// On Wayland only the window manager places a window: KWin puts a dialog over the middle of the
// window it belongs to, which is maximized, so its frame, title bar included, is centred on the
// screen, to the pixel that KWin's own rounding gives.
void WaylandWindowManagerTest::dialogsAreCentredByTheirFrame()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QTRY_VERIFY_WITH_TIMEOUT(window->isMaximized(), kwinAnswersWithin);
    QWidget *shown = showDialog(item, dialog);
    QVERIFY(shown);
    QRect outer;
    QTRY_VERIFY2_WITH_TIMEOUT((outer = frame(held(shown)), std::abs(2 * outer.x() + outer.width() - 1920) <= 2 &&
                                                               std::abs(2 * outer.y() + outer.height() - 1080) <= 2),
                              qPrintable(QStringLiteral("frame at %1, %2, %3 x %4")
                                             .arg(outer.x())
                                             .arg(outer.y())
                                             .arg(outer.width())
                                             .arg(outer.height())),
                              kwinAnswersWithin);
}

// Minimized by KWin, as by its title-bar button, the dialog stays so until it is called again from
// the menu, by its keys: then it is back, at the place KWin first gave it, and has the keyboard.
void WaylandWindowManagerTest::minimizedDialogComesBackWhenCalled()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(int, menuKey);
    QFETCH(int, itemKey);
    QWidget *shown = showDialog(item, dialog);
    QVERIFY(shown);
    const QRect place = frame(held(shown));
    kwin.run(QStringLiteral(R"(
var own = ownWindows();
for (var i = 0; i < own.length; ++i)
    if (own[i].caption == %1)
        own[i].minimized = true;
report(true);
)")
                 .arg(KWinScript::literal(shown->windowTitle())));
    QTRY_VERIFY_WITH_TIMEOUT(held(shown).value(QLatin1String("minimized")).toBool(), kwinAnswersWithin);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), window->windowHandle(), kwinAnswersWithin);

    // Each key as a player types it, once the window shows what the last one did. The menu opens
    // as its key goes down, and KWin gives it the keyboard at the first key after it is on the
    // screen, which a player's next key always is: here Shift, which the menu ignores, is tapped
    // until the menu has the keyboard.
    QVERIFY(keyboard.press(KEY_LEFTALT));
    QVERIFY(keyboard.press(menuKey));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() && QApplication::activePopupWidget()->isVisible(),
                             kwinAnswersWithin);
    const QWindow *menu = QApplication::activePopupWidget()->windowHandle();
    QVERIFY(keyboard.release(menuKey));
    QVERIFY(keyboard.release(KEY_LEFTALT));
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (QGuiApplication::focusWindow() == menu)
                return true;
            keyboard.press(KEY_LEFTSHIFT);
            keyboard.release(KEY_LEFTSHIFT);
            return false;
        },
        kwinAnswersWithin));
    QVERIFY(keyboard.press(itemKey));
    QVERIFY(keyboard.release(itemKey));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kwinAnswersWithin);
    QCOMPARE(window->findChild<QWidget *>(dialog), shown);
    QTRY_VERIFY_WITH_TIMEOUT(!held(shown).value(QLatin1String("minimized")).toBool(), kwinAnswersWithin);
    QTRY_VERIFY_WITH_TIMEOUT(held(shown).value(QLatin1String("active")).toBool(), kwinAnswersWithin);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), shown, kwinAnswersWithin);
    QCOMPARE(frame(held(shown)), place);
}

// Run inside KWin on the Wayland platform; skipped (77) where Qt's Wayland platform is not
// installed, unless every tool is expected.
int main(int argc, char **argv)
{
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFileInfo::exists(plugin)) {
        const bool expected = toolsExpected();
        qInfo("%s: Qt's Wayland platform is not installed (package qt6-wayland)%s", expected ? "FAIL" : "SKIP",
              expected ? ", and DROPLINE_EXPECT_TOOLS says it should be" : "");
        return expected ? 1 : 77;
    }
    QApplication application(argc, argv);
    int status = 0;
    {
        WaylandWindowManagerTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    // It ends as the game does on Wayland, without QtWayland 6.4's teardown, which can hang.
    return endRun(status);
}

#include "test_windowmanager_wayland.moc"
