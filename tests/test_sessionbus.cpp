// The session bus as the built program finds it, on a private X server: where no session bus
// runs, the program starts none (the D-Bus library would otherwise start one through the X
// display, and it would outlive the program); where one listens at the runtime folder's socket,
// the program connects to it as before. The program runs as its own process.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include "support/neededtool.h"
#include "support/privatedisplay.h"

namespace {

// The program's runs are marked in their environment, which what they start inherits: another
// test's bus on a display of the same number, gone or not, is no concern of this one.
constexpr const char *runMarkName = "DROPLINE_SESSIONBUS_RUN";

QString runMark()
{
    return QString::number(QCoreApplication::applicationPid());
}

// The processes of a D-Bus launcher or daemon that a run of the program started: they have its
// mark in their environment. Only the user's own processes can be read, which those started by
// the user's program are.
QList<int> busProcessesStarted()
{
    QList<int> found;
    const QByteArray entry = QByteArray(runMarkName) + '=' + runMark().toLatin1();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        if (name != "dbus-launch" && name != "dbus-daemon")
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(entry))
            found << pid.toInt();
    }
    return found;
}

// The unique names on the bus, those of its connections, less the one asking.
int connectionsOn(const QString &address)
{
    QProcess ask;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    ask.setProcessEnvironment(environment);
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
               QStringLiteral("org.freedesktop.DBus.ListNames")});
    if (!ask.waitForFinished(10000) || ask.exitCode() != 0)
        return -1;
    return int(QString::fromLocal8Bit(ask.readAllStandardOutput()).count(QStringLiteral("string \":"))) - 1;
}

} // namespace

class SessionBusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noSessionBusStartsNone_data();
    void noSessionBusStartsNone();
    void busAtTheRuntimeFolderIsUsed();

private:
    // The test's environment with the private display, no session bus and the runtime folder.
    QProcessEnvironment programEnvironment(const QString &runtime) const;
    // Starts the program and waits until its main window is on the X server.
    void startProgram(QProcess &program, const QProcessEnvironment &environment);

    PrivateDisplay xServer;
    QString display;
};

void SessionBusTest::initTestCase()
{
    DROPLINE_NEED_TOOL("xwininfo", "x11-utils");
    xServer.start();
    DROPLINE_NEED_DISPLAY(xServer);
    display = xServer.name();
}

void SessionBusTest::cleanupTestCase()
{
    xServer.stop();
}

QProcessEnvironment SessionBusTest::programEnvironment(const QString &runtime) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DBUS_SESSION_BUS_ADDRESS",
                             "AT_SPI_BUS_ADDRESS", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QLatin1String(runMarkName), runMark());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), runtime);
    return environment;
}

void SessionBusTest::startProgram(QProcess &program, const QProcessEnvironment &environment)
{
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(DROPLINE_PROGRAM), {});
    QVERIFY(program.waitForStarted(10000));
    bool shown = false;
    for (int attempt = 0; attempt < 100 && !shown && program.state() == QProcess::Running; ++attempt) {
        shown = xServer.windows().contains(QStringLiteral("\"Dropline - 2 Player\""));
        if (!shown)
            QTest::qWait(100);
    }
    QVERIFY2(shown, qPrintable(QStringLiteral("the main window did not come up\n") +
                               QString::fromLocal8Bit(program.readAllStandardError())));
}

void SessionBusTest::noSessionBusStartsNone_data()
{
    QTest::addColumn<bool>("accessibility"); // the bridge asked for from the start, as a screen reader does
    QTest::newRow("as the program starts by itself") << false;
    QTest::newRow("with the accessibility bridge on") << true;
}

void SessionBusTest::noSessionBusStartsNone()
{
    QFETCH(bool, accessibility);
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = programEnvironment(runtime.path());
    if (accessibility) {
        environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }
    QProcess program;
    startProgram(program, environment);
    if (QTest::currentTestFailed())
        return;
    // The toolkit tries the bus as it starts, before the window is up (busAtTheRuntimeFolderIsUsed
    // finds the program on the bus by then), and whatever else tries it goes before the program's
    // end, which is waited for: a bus started on the way outlives it.
    program.terminate();
    QVERIFY(program.waitForFinished(10000));

    const QList<int> left = busProcessesStarted();
    QStringList named;
    for (const int pid : left) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        command.open(QIODevice::ReadOnly);
        named << QStringLiteral("%1 %2").arg(pid).arg(QString::fromLocal8Bit(command.readAll().replace('\0', ' ')));
        kill(pid, SIGTERM); // what this run of the program started, and nothing else
    }
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left running:\n") + named.join(QLatin1Char('\n'))));
}

void SessionBusTest::busAtTheRuntimeFolderIsUsed()
{
    DROPLINE_NEED_TOOL("dbus-daemon", "dbus-daemon");
    DROPLINE_NEED_TOOL("dbus-send", "dbus-bin");
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString address = QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("bus"));
    QProcess bus;
    // Ended with the test, however the test ends.
    const pid_t test = getpid();
    bus.setChildProcessModifier([test] {
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != test)
            _exit(1);
    });
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + address,
               QStringLiteral("--print-address=1")});
    QVERIFY(bus.waitForStarted(10000));
    QVERIFY2(bus.waitForReadyRead(10000), "the bus did not start");
    QCOMPARE(connectionsOn(address), 0);

    QProcess program;
    startProgram(program, programEnvironment(runtime.path()));
    if (QTest::currentTestFailed())
        return;
    const int connections = connectionsOn(address);
    program.terminate();
    program.waitForFinished(10000);
    bus.terminate();
    bus.waitForFinished(5000);
    QVERIFY2(connections >= 1, qPrintable(QStringLiteral("%1 connections on the bus").arg(connections)));
}

QTEST_GUILESS_MAIN(SessionBusTest)
#include "test_sessionbus.moc"
