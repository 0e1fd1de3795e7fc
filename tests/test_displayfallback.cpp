// Where the program opens its window when the session's display is not there: with no display it
// can reach it says so in its own sentence and ends with status 1; with a Wayland display that has
// gone but an X server that answers, its window opens on X, under the class its launcher names.
// The built program runs as its own process, with the toolkit left to pick its window system.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/neededtool.h"
#include "support/privatedisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

const QString noDisplay =
    QStringLiteral("Dropline needs a graphical desktop, and no display was found to open its window on.\n");

// A socket file at the path that nobody listens on, as a compositor that has ended without
// cleaning up leaves it.
bool leaveDeadSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = socket >= 0 && bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (socket >= 0)
        close(socket);
    return bound && QFileInfo::exists(path);
}

// The launcher's value for a key, from the source the installed one is written from.
QString launcherEntry(const QString &key)
{
    QFile file(QStringLiteral(DROPLINE_LAUNCHER_TEMPLATE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return {};
}

// Rows of the column `settings` that name a Wayland display whose compositor is not there.
void addGoneWaylandRows()
{
    QTest::newRow("a Wayland display with no compositor") << QStringList{"WAYLAND_DISPLAY=wayland-gone"};
    QTest::newRow("a Wayland session whose compositor is not there")
        << QStringList{"WAYLAND_DISPLAY=wayland-gone", "XDG_SESSION_TYPE=wayland"};
    QTest::newRow("a compositor's socket left behind")
        << QStringList{"WAYLAND_DISPLAY=wayland-left", "XDG_SESSION_TYPE=wayland"};
}

} // namespace

class DisplayFallbackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noDisplaySaysSo_data();
    void noDisplaySaysSo();
    void goneWaylandFallsBackToX_data();
    void goneWaylandFallsBackToX();

private:
    // The test's own environment with no display, no window system chosen and a runtime folder
    // of its own, where a Wayland compositor would put its socket; then the settings, NAME=value.
    QProcessEnvironment bareEnvironment(const QStringList &settings) const;
    void startXServer();

    QTemporaryDir runtime;
    PrivateDisplay xServer;
    QString xDisplay; // ":N" once the X server listens
};

void DisplayFallbackTest::initTestCase()
{
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(leaveDeadSocket(runtime.filePath(QStringLiteral("wayland-left"))));
}

void DisplayFallbackTest::cleanupTestCase()
{
    xServer.stop();
}

QProcessEnvironment DisplayFallbackTest::bareEnvironment(const QStringList &settings) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return environment;
}

void DisplayFallbackTest::noDisplaySaysSo_data()
{
    QTest::addColumn<QStringList>("settings"); // NAME=value, over the bare environment
    QTest::newRow("no display at all") << QStringList();
    addGoneWaylandRows();
    QTest::newRow("a Wayland display by its whole path, gone")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=") + runtime.filePath(QStringLiteral("wayland-left"))};
    QTest::newRow("an X display with no server, and a gone Wayland one")
        << QStringList{"DISPLAY=:9876", "WAYLAND_DISPLAY=wayland-gone"};
}

// One sentence on standard error, nothing on standard output, status 1: not the toolkit's abort.
void DisplayFallbackTest::noDisplaySaysSo()
{
    QFETCH(QStringList, settings);
    const QProcessEnvironment environment = bareEnvironment(settings);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DROPLINE_PROGRAM), {});
    QVERIFY2(program.waitForFinished(30000), "the program did not end within 30 s");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), noDisplay);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(program.exitCode(), 1);
}

// The private X server, started for the first row that needs it.
void DisplayFallbackTest::startXServer()
{
    if (!xDisplay.isEmpty())
        return;
    DROPLINE_NEED_TOOL("xwininfo", "x11-utils");
    xServer.start();
    DROPLINE_NEED_DISPLAY(xServer);
    xDisplay = xServer.name();
}

void DisplayFallbackTest::goneWaylandFallsBackToX_data()
{
    QTest::addColumn<QStringList>("settings");
    addGoneWaylandRows();
}

// The main window appears among the X server's windows, and its class is the launcher's
// StartupWMClass, by which a desktop ties the window to its launcher.
void DisplayFallbackTest::goneWaylandFallsBackToX()
{
    QFETCH(QStringList, settings);
    startXServer();
    if (xDisplay.isEmpty())
        return; // skipped or failed, saying why
    const QString windowClass = launcherEntry(QStringLiteral("StartupWMClass"));
    QVERIFY(!windowClass.isEmpty());

    QProcessEnvironment environment = bareEnvironment(settings);
    environment.insert(QStringLiteral("DISPLAY"), xDisplay);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DROPLINE_PROGRAM), {});
    QVERIFY(program.waitForStarted(10000));

    const QRegularExpression mainWindow(QStringLiteral("\"Dropline - 2 Player\": \\(\"[^\"]*\" \"([^\"]*)\"\\)"));
    QString windows, found;
    for (int attempt = 0; attempt < 100 && found.isEmpty() && program.state() == QProcess::Running; ++attempt) {
        windows = xServer.windows();
        found = mainWindow.match(windows).captured(1);
        if (found.isEmpty())
            QTest::qWait(200);
    }
    const bool running = program.state() == QProcess::Running;
    program.terminate();
    program.waitForFinished(10000);
    const QString output = QStringLiteral("\n--- the program's standard error ---\n") +
                           QString::fromLocal8Bit(program.readAllStandardError()) +
                           QStringLiteral("\n--- the X server's windows ---\n") + windows;
    QVERIFY2(running, qPrintable(QStringLiteral("the program ended") + output));
    QVERIFY2(!found.isEmpty(), qPrintable(QStringLiteral("no main window on the X server") + output));
    QCOMPARE(found, windowClass);
}

QTEST_GUILESS_MAIN(DisplayFallbackTest)
#include "test_displayfallback.moc"
