// What only shows under a window manager, on a private X server with openbox: the dialogs centred
// by their outer frame, title bar included, even when the frame is reported late; the dialogs as
// secondary windows of a fixed size, which the window manager offers neither to maximize nor to
// resize; a minimized dialog back, normal and in front, when its menu item is chosen; and the
// restored main window's client area, below the menu bar, at its place on the screen. And on
// Wayland, on a weston of its own, a dialog minimized by the title bar the toolkit draws back when
// called. Skipped where Xvfb, openbox, weston or the X tools are not installed, unless every tool
// is expected.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include "startup/runend.h"
#include "support/desktoptest.h"
#include "support/neededtool.h"
#include "support/toolrun.h"
#include "support/westonserver.h"
#include "support/windowhelpers.h"
#include "ui/layout.h"

class WindowManagerTest : public QObject, private WindowFixture
{
    Q_OBJECT

public:
    // On a private display with openbox, or (display null) on the display the test was started on,
    // a headless KWin's Xwayland through tests/support/kwinsession.sh.
    explicit WindowManagerTest(const PrivateDisplay &display) : WindowManagerTest(&display) {}
    explicit WindowManagerTest(const PrivateDisplay *display)
        : display(display), displayName(display ? display->name() : qEnvironmentVariable("DISPLAY"))
    {
    }

private slots:
    void initTestCase();
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void dialogsAreCentredByTheirFrame_data();
    void dialogsAreCentredByTheirFrame();
    void frameReportedLateCentresTheDialogAgain_data() { dialogsAreCentredByTheirFrame_data(); }
    void frameReportedLateCentresTheDialogAgain();
    void dialogsAreFixedSecondaryWindows_data() { dialogsAreCentredByTheirFrame_data(); }
    void dialogsAreFixedSecondaryWindows();
    void minimizedDialogComesBackWhenCalled_data() { dialogsAreCentredByTheirFrame_data(); }
    void minimizedDialogComesBackWhenCalled();
    void restoredClientAreaStandsAtItsPlace();

private:
    QWidget *showDialog(const QString &item, const QString &dialog);
    QString property(const QWidget *window, const char *name) const;
    static void askForNoDecorations(const QWidget *window);
    ToolSetup onDisplay() const;

    const PrivateDisplay *display;
    QString displayName;
};

void WindowManagerTest::initTestCase()
{
    if (display)
        DROPLINE_NEED_DISPLAY(*display);
    DROPLINE_NEED_TOOL("xprop", "x11-utils");
    DROPLINE_NEED_TOOL("xdotool", "xdotool");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
}

// clang-format off
void WindowManagerTest::dialogsAreCentredByTheirFrame_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("client");
    QTest::newRow("About box") << "about_" << "Form2" << QSize(4665 / 15, 3480 / 15);
    QTest::newRow("Options dialog") << "options" << "Form3" << QSize(3630 / 15, 3615 / 15);
}
// clang-format on

void WindowManagerTest::dialogsAreCentredByTheirFrame()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QSize, client);
    action(*window, qPrintable(item))->trigger();
    auto *shown = window->findChild<QWidget *>(dialog);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->size(), client);
    // The window manager has framed it, with a title bar.
    QTRY_VERIFY(shown->frameGeometry().top() < shown->geometry().top() - 10);
    const QSize outer = shown->frameGeometry().size();
    QTRY_COMPARE(shown->frameGeometry().topLeft(), QPoint((1920 - outer.width()) / 2, (1080 - outer.height()) / 2));
}

ToolSetup WindowManagerTest::onDisplay() const
{
    ToolSetup setup;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName);
    setup.environment = environment;
    setup.errorsApart = true;
    setup.seconds = 10;
    return setup;
}

// One property of a window as xprop prints it, without the name: "= ..." or "not found".
QString WindowManagerTest::property(const QWidget *window, const char *name) const
{
    const QString id = QString::number(window->winId());
    const Outcome read = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QLatin1String(name)}, onDisplay());
    return read.output.trimmed().section(QLatin1Char(')'), 1).trimmed() + read.errors.trimmed();
}

// The window's Motif hints changed to ask for no decorations, as the toolkit writes them: flags
// (the decorations are given), functions, decorations (none), input mode, status.
void WindowManagerTest::askForNoDecorations(const QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t *connection = x11->connection();
    const QByteArray name("_MOTIF_WM_HINTS");
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr);
    QVERIFY(atom);
    const std::array<std::uint32_t, 5> hints{2, 0, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom->atom,
                        atom->atom, 32, hints.size(), hints.data());
    std::free(atom);
    xcb_flush(connection);
}

// The dialog the menu item shows, once the window manager has framed it.
QWidget *WindowManagerTest::showDialog(const QString &item, const QString &dialog)
{
    action(*window, qPrintable(item))->trigger();
    auto *shown = window->findChild<QWidget *>(dialog);
    if (!shown || !QTest::qWaitForWindowExposed(shown))
        return nullptr;
    if (!QTest::qWaitFor([&] { return shown->frameGeometry().top() < shown->geometry().top() - 10; }))
        return nullptr;
    return shown;
}

// A window manager may report the frame only after the dialog is on the screen (KWin often does),
// or change it: the frame it reports is the one centred, whenever it comes. Here openbox changes
// the frame of a dialog that is already centred: asked through the dialog's Motif hints for no
// decorations, it takes the title bar away.
void WindowManagerTest::frameReportedLateCentresTheDialogAgain()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QWidget *shown = showDialog(item, dialog);
    QVERIFY(shown);
    // The frame as the window manager reports it, read afresh at every look.
    const QWindow *handle = shown->windowHandle();
    const int titled = handle->frameGeometry().height();
    askForNoDecorations(shown);
    QTRY_VERIFY(handle->frameGeometry().height() < titled - 10);
    const QSize outer = handle->frameGeometry().size();
    QTRY_COMPARE(handle->frameGeometry().topLeft(), QPoint((1920 - outer.width()) / 2, (1080 - outer.height()) / 2));
}

// A dialog belongs to the main window and its size cannot change, in the terms every window
// manager reads: so openbox, as KWin and mutter, offers neither to maximize it nor to resize it.
void WindowManagerTest::dialogsAreFixedSecondaryWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QSize, client);
    QWidget *shown = showDialog(item, dialog);
    QVERIFY(shown);
    QVERIFY2(property(shown, "_NET_WM_WINDOW_TYPE").startsWith(QLatin1String("= _NET_WM_WINDOW_TYPE_DIALOG")),
             qPrintable(property(shown, "_NET_WM_WINDOW_TYPE")));
    QCOMPARE(property(shown, "WM_TRANSIENT_FOR").section(QLatin1Char('#'), 1).trimmed().toULongLong(nullptr, 16),
             static_cast<qulonglong>(window->winId()));
    const QString sizes = property(shown, "WM_NORMAL_HINTS");
    const QString size = QStringLiteral("%1 by %2").arg(client.width()).arg(client.height());
    QVERIFY2(sizes.contains(QLatin1String("minimum size: ") + size), qPrintable(sizes));
    QVERIFY2(sizes.contains(QLatin1String("maximum size: ") + size), qPrintable(sizes));
    // What the window manager allows, once it has read the hints.
    QTRY_VERIFY(property(shown, "_NET_WM_ALLOWED_ACTIONS").contains(QLatin1String("_NET_WM_ACTION_MOVE")));
    const QString allowed = property(shown, "_NET_WM_ALLOWED_ACTIONS");
    for (const char *action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        QVERIFY2(!allowed.contains(QLatin1String(action)), qPrintable(allowed));
}

// Minimized by the window manager, as by its title-bar button, the dialog stays iconic until it is
// called again: then it is back, normal and in front.
void WindowManagerTest::minimizedDialogComesBackWhenCalled()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QWidget *shown = showDialog(item, dialog);
    QVERIFY(shown);
    const Outcome minimized = run(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowminimize"), QString::number(shown->winId())}, onDisplay());
    QVERIFY2(minimized.exitCode == 0, qPrintable(minimized.errors + minimized.failure));
    QTRY_VERIFY(property(shown, "WM_STATE").contains(QLatin1String("Iconic")));
    QTRY_VERIFY(shown->isMinimized());

    action(*window, qPrintable(item))->trigger();
    QCOMPARE(window->findChild<QWidget *>(dialog), shown);
    QTRY_VERIFY(property(shown, "WM_STATE").contains(QLatin1String("Normal")));
    QTRY_VERIFY(!shown->isMinimized());
    QTRY_VERIFY(shown->windowHandle()->isExposed());
    QTRY_COMPARE(QApplication::activeWindow(), shown);
}

void WindowManagerTest::restoredClientAreaStandsAtItsPlace()
{
    QTRY_VERIFY(window->isMaximized());
    window->showNormal();
    QTRY_COMPARE(window->centralWidget()->size(), QSize(7920 / 15, 4815 / 15));
    QTRY_COMPARE(window->centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(675 / 15, 1410 / 15));
    // The menu bar stands above it, and the frame's title bar above that, once the window manager
    // has told the frame's extents again, which may come after the window's new place: read from
    // the platform window, which takes the latest report, since the widget's own idea of its frame
    // changes only with a later move.
    QCOMPARE(window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())), QPoint(675 / 15, 1410 / 15));
    const QWindow *handle = window->windowHandle();
    QTRY_VERIFY_WITH_TIMEOUT(handle->frameGeometry().top() < handle->geometry().top(), 20000);
}

// On Wayland, under a compositor that draws no title bars (GNOME's, weston), the toolkit draws the
// dialog's title bar, with a minimize button whatever the dialog asks for, and that button asks
// the compositor to minimize the dialog. The protocol has no way back from there but a new showing:
// called again, the dialog is back, in front, with the keyboard. Run on a weston of its own.
class WaylandDialogTest : public QObject, private WindowFixture
{
    Q_OBJECT

public:
    // Unless started, the test says why: missing is what it is missing, if anything.
    WaylandDialogTest(bool started, QString missing) : started(started), missing(std::move(missing)) {}

private slots:
    void initTestCase();
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void minimizedDialogComesBackWhenCalled_data();
    void minimizedDialogComesBackWhenCalled();

private:
    bool started;
    QString missing;
};

void WaylandDialogTest::initTestCase()
{
    if (!started)
        DROPLINE_MISSING(missing);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

// clang-format off
void WaylandDialogTest::minimizedDialogComesBackWhenCalled_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("About box") << "about_" << "Form2";
    QTest::newRow("Options dialog") << "options" << "Form3";
}
// clang-format on

void WaylandDialogTest::minimizedDialogComesBackWhenCalled()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    action(*window, qPrintable(item))->trigger();
    auto *shown = window->findChild<QWidget *>(dialog);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // As the title bar's minimize button does it. The compositor then draws the dialog no more, and
    // the toolkit takes a window whose drawings the compositor leaves unanswered for hidden.
    shown->windowHandle()->setWindowState(Qt::WindowMinimized);
    QVERIFY(QTest::qWaitFor([shown] {
        shown->update();
        return !shown->windowHandle()->isExposed();
    }));

    action(*window, qPrintable(item))->trigger();
    QCOMPARE(window->findChild<QWidget *>(dialog), shown);
    QVERIFY(QTest::qWaitFor([shown] {
        shown->update();
        return shown->windowHandle()->isExposed();
    }));
}

// Run with the argument --on-this-display (first), on the display the environment names; with
// --on-weston, on Wayland, on a weston of its own, started here: the test then runs in a process
// of its own on it (--on-this-wayland), which ends as the game does on Wayland, without
// QtWayland 6.4's teardown, which can hang; this one then stops weston and removes its folder.
int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--on-this-display") == 0) {
        argv[1] = argv[0];
        QApplication application(--argc, ++argv);
        WindowManagerTest test(nullptr);
        return QTest::qExec(&test, argc, argv);
    }
    if (argc > 1 && qstrcmp(argv[1], "--on-this-wayland") == 0) {
        argv[1] = argv[0];
        QApplication application(--argc, ++argv);
        int status = 0;
        {
            WaylandDialogTest test(true, QString());
            status = QTest::qExec(&test, argc, argv);
        }
        return endRun(status);
    }
    if (argc > 1 && qstrcmp(argv[1], "--on-weston") == 0) {
        WestonServer compositor;
        QString missing;
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            missing = QStringLiteral("weston is not installed (package weston)");
        else if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                QLatin1String("/platforms/libqwayland-generic.so")))
            missing = QStringLiteral("the toolkit's Wayland platform is not installed (package qt6-wayland)");
        else if (!compositor.start(QStringLiteral("wayland-dropline")))
            missing = QStringLiteral("weston did not start: ") + compositor.why();
        if (!missing.isEmpty()) {
            argv[1] = argv[0];
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication application(--argc, ++argv);
            WaylandDialogTest test(false, missing);
            return QTest::qExec(&test, argc, argv);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), compositor.runtimeFolder());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-dropline"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.remove(QStringLiteral("DISPLAY"));
        QStringList arguments{QStringLiteral("--on-this-wayland")};
        for (int given = 2; given < argc; ++given)
            arguments << QString::fromLocal8Bit(argv[given]);
        QProcess test;
        test.setProcessEnvironment(environment);
        test.setProcessChannelMode(QProcess::ForwardedChannels);
        test.start(QString::fromLocal8Bit(argv[0]), arguments);
        if (!test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit) {
            qWarning("FAIL: the test on weston ended by a signal or did not start: %s", qPrintable(test.errorString()));
            return 1;
        }
        return test.exitCode();
    }
    return execOnPrivateDesktop<WindowManagerTest>(argc, argv, "1920x1080x24");
}

#include "test_windowmanager.moc"
