// A private display ends with the test that started it, however the test ends: its launcher, its
// X server, window manager and session bus, and the services the bus started, are all gone soon
// after, and its folder with the session's home is removed. The test that started it is played by
// this program itself, run again as a caller that starts the display and then ends as the row says.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

#include "support/privatedisplay.h"

namespace {

constexpr const char *callerArgument = "--as-caller";

// The process's command line, or nothing where it ended (a zombie has ended, too).
QByteArray commandLineOf(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    const QByteArray fields = status.readAll();
    const qsizetype nameEnd = fields.lastIndexOf(')');
    if (nameEnd < 0 || fields.mid(nameEnd + 2, 1) == "Z")
        return {};
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return command.open(QIODevice::ReadOnly) ? command.readAll().replace('\0', ' ') : QByteArray();
}

// The running processes that the launcher with this folder started, or those started in turn.
QStringList processesOfFolder(const QString &folder)
{
    const QByteArray marker = "DROPLINE_DISPLAY_FOLDER=" + QFile::encodeName(folder) + '\0';
    QStringList found;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().contains(marker) &&
            !commandLineOf(pid).isEmpty())
            found << pid;
    }
    return found;
}

// Plays the test that starts the display: prints the launcher's id, its folder and its children's
// ids, one a line, and ends as told, without stopping the display unless told to.
int playCaller(int argc, char **argv)
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore); // an abort here is the row's own
    QCoreApplication application(argc, argv);
    const QByteArray how = argv[2];
    PrivateDisplay display;
    if (!display.start({.windowManager = true, .session = true})) {
        std::printf("%s %s\n", display.toolMissing() ? "missing" : "failed", qPrintable(display.why()));
        return 1;
    }
    // A service the session's bus starts when asked, as the toolkit's accessibility asks for it.
    if (!QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), display.sessionBus());
        QProcess ask;
        ask.setProcessEnvironment(environment);
        ask.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                   QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
        ask.waitForFinished(20000);
    }
    const QString launcher = QString::number(display.launcherId());
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(launcher));
    children.open(QIODevice::ReadOnly);
    std::printf("%s\n%s\n%s\n", qPrintable(launcher), qPrintable(QFileInfo(display.sessionHome()).path()),
                children.readAll().trimmed().replace(' ', '\n').constData());
    std::fflush(stdout);
    if (how == "stops")
        display.stop();
    else if (how == "aborts")
        std::abort();
    else if (how == "is killed")
        std::raise(SIGKILL);
    std::_Exit(0); // no destructor: the clean-up the test would have done is not done
}

} // namespace

class PrivateDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void endsWithItsCaller_data();
    void endsWithItsCaller();
};

void PrivateDisplayTest::endsWithItsCaller_data()
{
    QTest::addColumn<QByteArray>("how");
    QTest::newRow("the caller stops it") << QByteArray("stops");
    QTest::newRow("the caller exits before its clean-up") << QByteArray("exits");
    QTest::newRow("the caller aborts") << QByteArray("aborts");
    QTest::newRow("the caller is killed, as by a time limit") << QByteArray("is killed");
}

void PrivateDisplayTest::endsWithItsCaller()
{
    QFETCH(QByteArray, how);
    QProcess caller;
    caller.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    caller.start(QCoreApplication::applicationFilePath(), {QLatin1String(callerArgument), QString::fromLatin1(how)});
    QVERIFY(caller.waitForFinished(120000));
    const QStringList lines = QString::fromLocal8Bit(caller.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    if (lines.first().startsWith(QLatin1String("missing ")))
        DROPLINE_MISSING(lines.first().mid(8));
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join(u'\n'))); // the launcher, its folder, Xvfb, openbox at least
    const QString folder = lines.at(1);
    QVERIFY(folder.startsWith(QLatin1String("/tmp/dropline-display-")));

    // What each was, to tell it from a later process of the same id.
    QHash<QString, QByteArray> started;
    QStringList pids = lines.mid(2);
    pids << lines.first();
    for (const QString &pid : pids)
        started.insert(pid, commandLineOf(pid));
    auto left = [&] {
        QStringList running;
        for (auto process = started.cbegin(); process != started.cend(); ++process)
            if (!process.value().isEmpty() && commandLineOf(process.key()) == process.value())
                running << process.key();
        for (const QString &pid : processesOfFolder(folder))
            if (!running.contains(pid))
                running << pid;
        return running;
    };
    QElapsedTimer waited;
    waited.start();
    QStringList running = left();
    while ((!running.isEmpty() || QFileInfo::exists(folder)) && waited.elapsed() < 30000) {
        QTest::qWait(50);
        running = left();
    }

    QStringList described;
    for (const QString &pid : running) {
        described << pid + QLatin1Char(' ') + QString::fromLocal8Bit(commandLineOf(pid));
        ::kill(pid.toInt(), SIGKILL); // a failed check leaves nothing running either
    }
    QVERIFY2(running.isEmpty(),
             qPrintable(QStringLiteral("still running 30 seconds after the caller ended:\n") + described.join(u'\n')));
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder + QStringLiteral(" is left")));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], callerArgument) == 0)
        return playCaller(argc, argv);
    QCoreApplication application(argc, argv);
    PrivateDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_privatedisplay.moc"
