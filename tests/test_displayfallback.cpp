// Where the program opens its window, for every kind of display in tests/displaycases.txt: the
// program's own check and tools/display.sh each find the window systems that answer, and the built
// program, run as its own process, opens its window on the one the table says (a probe loaded into it
// says which) or ends with its own sentence and status 1, never the toolkit's abort, and writes no
// warning of the toolkit's on the way. The displays are real: a private Xvfb, on its local socket and
// on TCP, and a private headless weston. Besides, the window on X has the class its launcher names.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/neededtool.h"
#include "support/privatedisplay.h"
#include "support/toolrun.h"
#include "support/westonserver.h"
#include "ui/windowsystem.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

// A case of the table of display cases (tests/displaycases.txt), read as a Qt Test row.
struct DisplayCase {
    QStringList settings; // NAME=value, placeholders in braces still in them
    bool withoutWaylandPlugin = false;
    QString answers;      // "xcb;wayland", "xcb", "wayland" or "" for none
    QString opens;        // the toolkit's name for the window system, or "" for none
    QString toolkitWords; // a regular expression, or ""
};
Q_DECLARE_METATYPE(DisplayCase)

namespace {

// One row of the column "displayCase", named for the case, for each line of the table; a line that
// cannot be read fails the test.
void addDisplayCaseRows()
{
    QTest::addColumn<DisplayCase>("displayCase");
    QFile file(QStringLiteral(DROPLINE_DISPLAY_CASES));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.errorString()));
    int lineNumber = 0;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('|'));
        QVERIFY2(
            columns.size() == 5,
            qPrintable(
                QStringLiteral("line %1 has %2 columns, not 5: %3").arg(lineNumber).arg(columns.size()).arg(line)));
        DisplayCase row;
        for (const QString &setting : columns[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (setting == QLatin1String("no-wayland-plugin"))
                row.withoutWaylandPlugin = true;
            else
                row.settings << setting;
        }
        for (const int column : {2, 3})
            QVERIFY2(QRegularExpression(QStringLiteral("^(none|xcb|wayland|xcb;wayland|offscreen)$"))
                         .match(columns[column].trimmed())
                         .hasMatch(),
                     qPrintable(QStringLiteral("line %1: \"%2\"").arg(lineNumber).arg(columns[column])));
        const auto systems = [](const QString &column) {
            return column.trimmed() == QLatin1String("none") ? QString() : column.trimmed();
        };
        row.answers = systems(columns[2]);
        row.opens = systems(columns[3]);
        row.toolkitWords = columns[4].trimmed();
        QTest::newRow(qPrintable(columns[0].trimmed())) << row;
    }
}

const QString noDisplay =
    QStringLiteral("Dropline needs a graphical desktop, and no display was found to open its window on.\n");

// A socket file at the path that nobody listens on, as a server that has ended without cleaning
// up leaves it.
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

// A connection to the local X server of the number, that a program started next inherits; -1 if
// none. As the X library connects: by the abstract socket first, which stays while the server
// runs, then by the socket file, which another program may have removed.
int connectToX(int number)
{
    const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t start = abstract ? 1 : 0; // an abstract name starts with a zero byte
        std::memcpy(address.sun_path + start, name.constData(), std::size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + start + std::size_t(name.size()));
        const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (connection >= 0 && ::connect(connection, reinterpret_cast<const sockaddr *>(&address), length) == 0)
            return connection;
        if (connection >= 0)
            close(connection);
    }
    return -1;
}

// A file in the Xauthority format with one cookie for every display, as the X library and the
// server read it: family, address, display number, the protocol's name and the cookie.
QByteArray cookieFile(const QByteArray &cookie)
{
    QByteArray file;
    const auto field = [&file](const QByteArray &value) {
        file.append(char(value.size() >> 8)).append(char(value.size() & 0xff)).append(value);
    };
    file.append('\xff').append('\xff'); // any address
    field({});
    field({}); // any display
    field("MIT-MAGIC-COOKIE-1");
    field(cookie);
    return file;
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

// An X display number for the test alone: its lock file, which X servers check before they take a
// number, holds this process's id. With its socket file left behind, or none.
// Whether a server answers for the display number on this machine by the abstract socket or on
// TCP, which every root on the machine shares: a chroot's or a container's server holds no lock
// or socket file in this root's /tmp.
bool answersElsewhere(int number)
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (sockets.open(QIODevice::ReadOnly) &&
        sockets.readAll().contains("@/tmp/.X11-unix/X" + QByteArray::number(number) + '\n'))
        return true;
    const QByteArray port = ':' + QByteArray::number(6000 + number, 16).toUpper().rightJustified(4, '0');
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile connections{QString::fromLatin1(table)};
        if (!connections.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : connections.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[1].endsWith(port) && fields[3] == "0A") // listening
                return true;
        }
    }
    return false;
}

class ReservedXDisplay
{
public:
    bool reserve(bool leaveSocket)
    {
        for (int candidate = 6100 + QRandomGenerator::global()->bounded(800); candidate < 7000; ++candidate) {
            const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(candidate);
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(candidate);
            if (QFileInfo::exists(socket) || answersElsewhere(candidate))
                continue;
            const int file = open(QFile::encodeName(lock).constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (file < 0)
                continue;
            const QByteArray owner = QByteArray::number(getpid()).rightJustified(10, ' ') + '\n';
            const bool written = write(file, owner.constData(), std::size_t(owner.size())) == owner.size();
            close(file);
            lockFile = lock;
            if (!written)
                return false;
            number = candidate;
            if (leaveSocket) {
                QDir().mkpath(QStringLiteral("/tmp/.X11-unix"));
                if (!leaveDeadSocket(socket))
                    return false;
                socketFile = socket;
            }
            return true;
        }
        return false;
    }
    ~ReservedXDisplay()
    {
        for (const QString &file : {socketFile, lockFile})
            if (!file.isEmpty())
                QFile::remove(file);
    }
    int number = -1;

private:
    QString lockFile, socketFile;
};

// The process's own environment, set for a while and then put back.
class OwnEnvironment
{
public:
    explicit OwnEnvironment(const QProcessEnvironment &environment) : saved(QProcessEnvironment::systemEnvironment())
    {
        replaceWith(environment);
    }
    ~OwnEnvironment() { replaceWith(saved); }

private:
    // Through the toolkit's own calls, which hold the lock that its test watchdog's thread takes to
    // read the environment: a change behind that lock can pull the environment from under a read.
    static void replaceWith(const QProcessEnvironment &environment)
    {
        for (const QString &name : QProcessEnvironment::systemEnvironment().keys())
            if (!environment.contains(name))
                qunsetenv(qPrintable(name));
        for (const QString &name : environment.keys())
            qputenv(qPrintable(name), environment.value(name).toLocal8Bit());
    }
    QProcessEnvironment saved;
};

} // namespace

class DisplayFallbackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void programsCheckFindsWhatAnswers_data() { addDisplayCaseRows(); }
    void programsCheckFindsWhatAnswers();
    void displayScriptFindsWhatAnswers_data() { addDisplayCaseRows(); }
    void displayScriptFindsWhatAnswers();
    void programOpensWhereTheTableSays_data() { addDisplayCaseRows(); }
    void programOpensWhereTheTableSays();
    void goneWaylandFallsBackToX_data();
    void goneWaylandFallsBackToX();

private:
    // The case's environment: the test's own with no display, no window system chosen, the empty
    // runtime folder and the X server's cookie, then the case's settings with the displays they
    // name started; none when they cannot be, the test then failed or skipped. The descriptors it
    // hands over stay open until the test function ends.
    std::optional<QProcessEnvironment> caseEnvironment(const QStringList &settings);
    QProcessEnvironment bareEnvironment() const;
    void startXServer();
    void startTcpOnlyXServer();
    void startCompositor();
    // The program itself, or a copy of it where the toolkit finds no Wayland plugin.
    QString program(bool withoutWaylandPlugin);

    QTemporaryDir scratch;
    QString runtime; // an empty runtime folder, the user's alone
    QString cookie, noCookie;
    ReservedXDisplay gone, unused;
    PrivateDisplay xServer, tcpOnlyXServer;
    int xNumber = -1, tcpOnlyXNumber = -1;
    WestonServer compositor;
    bool compositorStarted = false;
    QString programWithoutWaylandPlugin;
    QList<int> handedOver; // descriptors, closed after each test function
};

void DisplayFallbackTest::initTestCase()
{
    QVERIFY(scratch.isValid());
    runtime = scratch.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    cookie = scratch.filePath(QStringLiteral("cookie"));
    noCookie = scratch.filePath(QStringLiteral("nocookie"));
    QByteArray secret(16, '\0');
    for (char &byte : secret)
        byte = char(QRandomGenerator::global()->bounded(256));
    for (const auto &[path, contents] : {std::pair{cookie, cookieFile(secret)}, std::pair{noCookie, QByteArray()}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
    }
    QVERIFY2(gone.reserve(true), "no display number could be reserved with a socket file left behind");
    QVERIFY2(unused.reserve(false), "no display number could be reserved");
}

void DisplayFallbackTest::cleanupTestCase()
{
    compositor.stop();
    xServer.stop();
    tcpOnlyXServer.stop();
}

void DisplayFallbackTest::init()
{
    handedOver.clear();
}

void DisplayFallbackTest::cleanup()
{
    for (const int descriptor : handedOver)
        close(descriptor);
    handedOver.clear();
}

// The private X server, on its local socket and on TCP, for clients with its cookie; started for
// the first row that needs it.
void DisplayFallbackTest::startXServer()
{
    if (xNumber >= 0)
        return;
    const QByteArray authority = QFile::encodeName(cookie);
    xServer.start({.tcp = true, .authority = authority.constData()});
    DROPLINE_NEED_DISPLAY(xServer);
    xNumber = xServer.name().mid(1).toInt();
}

// One on TCP alone, where the X library tries a display with no host last.
void DisplayFallbackTest::startTcpOnlyXServer()
{
    if (tcpOnlyXNumber >= 0)
        return;
    const QByteArray authority = QFile::encodeName(cookie);
    tcpOnlyXServer.start({.tcp = true, .localSocket = false, .authority = authority.constData()});
    DROPLINE_NEED_DISPLAY(tcpOnlyXServer);
    tcpOnlyXNumber = tcpOnlyXServer.name().mid(1).toInt();
}

void DisplayFallbackTest::startCompositor()
{
    if (compositorStarted)
        return;
    DROPLINE_NEED_TOOL("weston", "weston");
    QVERIFY2(compositor.start(QStringLiteral("wayland-0")), qPrintable(compositor.why()));
    QVERIFY(leaveDeadSocket(QDir(compositor.runtimeFolder()).filePath(QStringLiteral("wayland-left"))));
    compositorStarted = true;
}

QProcessEnvironment DisplayFallbackTest::bareEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XAUTHORITY"), cookie);
    return environment;
}

std::optional<QProcessEnvironment> DisplayFallbackTest::caseEnvironment(const QStringList &settings)
{
    QProcessEnvironment environment = bareEnvironment();
    for (QString setting : settings) {
        if (setting.contains(QLatin1String("{x}")) || setting.contains(QLatin1String("{xconnection}")))
            startXServer();
        if (setting.contains(QLatin1String("{tcponlyx}")))
            startTcpOnlyXServer();
        if (setting.contains(QLatin1String("{compositor}")) || setting.contains(QLatin1String("{connection}")))
            startCompositor();
        if (((setting.contains(QLatin1String("{x}")) || setting.contains(QLatin1String("{xconnection}"))) &&
             xNumber < 0) ||
            (setting.contains(QLatin1String("{tcponlyx}")) && tcpOnlyXNumber < 0) ||
            ((setting.contains(QLatin1String("{compositor}")) || setting.contains(QLatin1String("{connection}"))) &&
             !compositorStarted))
            return std::nullopt;
        setting.replace(QLatin1String("{x}"), QString::number(xNumber))
            .replace(QLatin1String("{tcponlyx}"), QString::number(tcpOnlyXNumber))
            .replace(QLatin1String("{gone}"), QString::number(gone.number))
            .replace(QLatin1String("{unused}"), QString::number(unused.number))
            .replace(QLatin1String("{nocookie}"), noCookie)
            .replace(QLatin1String("{compositor}"), compositor.runtimeFolder());
        int descriptor = -1;
        if (setting.contains(QLatin1String("{connection}"))) {
            descriptor = compositor.connect();
        } else if (setting.contains(QLatin1String("{xconnection}"))) {
            descriptor = connectToX(xNumber);
        } else if (setting.contains(QLatin1String("{hungup}"))) {
            int ends[2];
            if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
                close(ends[1]);
                descriptor = ends[0];
            }
        }
        if (setting.contains(QLatin1Char('{'))) {
            if (descriptor < 0) {
                QTest::qFail(qPrintable(QStringLiteral("no connection for ") + setting), __FILE__, __LINE__);
                return std::nullopt;
            }
            handedOver << descriptor;
            setting.replace(QRegularExpression(QStringLiteral("\\{[a-z]+\\}")), QString::number(descriptor));
        }
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    return environment;
}

// The program's check, run in this process under the case's environment.
void DisplayFallbackTest::programsCheckFindsWhatAnswers()
{
    QFETCH(DisplayCase, displayCase);
    const std::optional<QProcessEnvironment> environment = caseEnvironment(displayCase.settings);
    if (!environment)
        return;
    std::string found;
    {
        const OwnEnvironment inCase(*environment);
        found = answeringWindowSystems();
    }
    QCOMPARE(QString::fromStdString(found), displayCase.answers);
}

// The functions the set-up script sources, as it runs them: under `set -euo pipefail`.
void DisplayFallbackTest::displayScriptFindsWhatAnswers()
{
    QFETCH(DisplayCase, displayCase);
    const std::optional<QProcessEnvironment> environment = caseEnvironment(displayCase.settings);
    if (!environment)
        return;
    ToolSetup setup;
    setup.environment = environment;
    setup.errorsApart = true;
    setup.seconds = 30;
    const Outcome script = run(QStringLiteral("bash"),
                               {QStringLiteral("-c"),
                                QStringLiteral("set -euo pipefail; source \"$0\"; found=(); x_answers && found+=(xcb); "
                                               "wayland_answers && found+=(wayland); (IFS=';'; echo \"${found[*]}\"); "
                                               "if display_answers; then echo answers; else echo none; fi"),
                                QStringLiteral(DROPLINE_DISPLAY_SCRIPT)},
                               setup);
    QVERIFY2(script.failure.isEmpty(), qPrintable(script.failure));
    QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors));
    QCOMPARE(script.exitCode, 0);
    const QString expected = displayCase.answers + QLatin1Char('\n') +
                             (displayCase.answers.isEmpty() ? QStringLiteral("none\n") : QStringLiteral("answers\n"));
    QCOMPARE(script.output, expected);
}

// A copy of the program beside a qt.conf that points the toolkit at its own plugins, the Wayland
// platform's left out.
QString DisplayFallbackTest::program(bool withoutWaylandPlugin)
{
    if (!withoutWaylandPlugin)
        return QStringLiteral(DROPLINE_PROGRAM);
    if (!programWithoutWaylandPlugin.isEmpty())
        return programWithoutWaylandPlugin;
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QDir copy(scratch.filePath(QStringLiteral("without-wayland")));
    if (!QDir().mkpath(copy.filePath(QStringLiteral("plugins/platforms"))))
        return {};
    for (const QString &folder : plugins.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (folder != QLatin1String("platforms") &&
            !QFile::link(plugins.filePath(folder), copy.filePath(QStringLiteral("plugins/") + folder)))
            return {};
    const QDir platforms(plugins.filePath(QStringLiteral("platforms")));
    for (const QString &plugin : platforms.entryList(QDir::Files))
        if (!plugin.contains(QLatin1String("wayland")) &&
            !QFile::link(platforms.filePath(plugin), copy.filePath(QStringLiteral("plugins/platforms/") + plugin)))
            return {};
    QFile settings(copy.filePath(QStringLiteral("qt.conf")));
    const QByteArray contents =
        "[Paths]\nPlugins=" + QFile::encodeName(copy.filePath(QStringLiteral("plugins"))) + '\n';
    const QString copied = copy.filePath(QStringLiteral("dropline"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(contents) != contents.size() ||
        !QFile::copy(QStringLiteral(DROPLINE_PROGRAM), copied))
        return {};
    programWithoutWaylandPlugin = copied;
    return copied;
}

void DisplayFallbackTest::programOpensWhereTheTableSays()
{
    QFETCH(DisplayCase, displayCase);
    std::optional<QProcessEnvironment> environment = caseEnvironment(displayCase.settings);
    if (!environment)
        return;
    environment->insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DROPLINE_PLATFORMPROBE));
    // In the checked build: the Wayland libraries keep no frame pointers, and only the slow unwinder
    // follows a stack through them to the toolkit's functions that the leak suppressions name.
    if (environment->contains(QStringLiteral("ASAN_OPTIONS")))
        environment->insert(QStringLiteral("ASAN_OPTIONS"), environment->value(QStringLiteral("ASAN_OPTIONS")) +
                                                                QStringLiteral(":fast_unwind_on_malloc=0"));
    const QString path = program(displayCase.withoutWaylandPlugin);
    QVERIFY2(!path.isEmpty(), "no copy of the program without the Wayland plugin");

    ToolSetup setup;
    setup.environment = environment;
    setup.errorsApart = true;
    setup.seconds = 30;
    const Outcome outcome = run(path, {}, setup);
    const QString said = QStringLiteral("\n--- standard error ---\n") + outcome.errors;
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure + said));
    QCOMPARE(outcome.output, QString());

    const QString last = displayCase.opens.isEmpty()
                             ? noDisplay
                             : QStringLiteral("dropline-platformprobe: Form1 exposed on %1\n").arg(displayCase.opens);
    const QRegularExpression whole(QStringLiteral("^(") + displayCase.toolkitWords + QStringLiteral(")") +
                                   QRegularExpression::escape(last) + QLatin1Char('$'));
    QVERIFY2(whole.match(outcome.errors).hasMatch(), qPrintable(QStringLiteral("not what the table says") + said));
    QCOMPARE(outcome.exitCode, displayCase.opens.isEmpty() ? 1 : 0);
}

void DisplayFallbackTest::goneWaylandFallsBackToX_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("a Wayland display with no compositor") << QStringList{"WAYLAND_DISPLAY=wayland-gone"};
    QTest::newRow("a Wayland session whose compositor is not there")
        << QStringList{"WAYLAND_DISPLAY=wayland-gone", "XDG_SESSION_TYPE=wayland"};
}

// The main window appears among the X server's windows, and its class is the launcher's
// StartupWMClass, by which a desktop ties the window to its launcher.
void DisplayFallbackTest::goneWaylandFallsBackToX()
{
    QFETCH(QStringList, settings);
    DROPLINE_NEED_TOOL("xwininfo", "x11-utils");
    startXServer();
    if (xNumber < 0)
        return;
    const QString windowClass = launcherEntry(QStringLiteral("StartupWMClass"));
    QVERIFY(!windowClass.isEmpty());

    std::optional<QProcessEnvironment> environment = caseEnvironment(settings);
    QVERIFY(environment);
    environment->insert(QStringLiteral("DISPLAY"), xServer.name());
    QProcess program;
    program.setProcessEnvironment(*environment);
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
