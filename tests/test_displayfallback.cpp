// Where the program opens its window, for every kind of display in tests/displaycases.txt: the
// program's own check and tools/display.sh each find the window systems that answer, and the built
// program, run as its own process, opens its window on the one the table says (a probe loaded into it
// says which) or ends with its own sentence and status 1, never the toolkit's abort, and writes no
// warning of the toolkit's on the way. The displays are real: private Xvfbs, on their local sockets
// and on TCP, one reached by its abstract socket alone, a stand-in that breaks the connection as the
// window is shown, and a private headless weston. Besides, the window on X has the class its
// launcher names.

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

#include "startup/environment.h"
#include "startup/windowsystem.h"
#include "support/neededtool.h"
#include "support/privatedisplay.h"
#include "support/toolrun.h"
#include "support/westonserver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

// A case of the table of display cases (tests/displaycases.txt), read as a Qt Test row.
struct DisplayCase {
    QStringList settings; // NAME=value, placeholders in braces still in them
    bool withoutWaylandPlugin = false;
    QString answers;       // "xcb;wayland", "xcb", "wayland" or "" for none
    QString scriptAnswers; // the same, as tools/display.sh reads the case
    QString opens;         // the toolkit's name for the window system, or "" for none
    QString toolkitWords;  // a regular expression, or ""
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
        const QString systemsPattern = QStringLiteral("(none|xcb|wayland|xcb;wayland|offscreen)");
        const QRegularExpressionMatch answers =
            QRegularExpression(QStringLiteral("^%1(?: \\(the script: %1\\))?$").arg(systemsPattern))
                .match(columns[2].trimmed());
        const QRegularExpressionMatch opens =
            QRegularExpression(QStringLiteral("^%1$").arg(systemsPattern)).match(columns[3].trimmed());
        QVERIFY2(answers.hasMatch() && opens.hasMatch(),
                 qPrintable(QStringLiteral("line %1: %2").arg(lineNumber).arg(line)));
        const auto systems = [](const QString &column) { return column == QLatin1String("none") ? QString() : column; };
        row.answers = systems(answers.captured(1));
        row.scriptAnswers = answers.hasCaptured(2) ? systems(answers.captured(2)) : row.answers;
        row.opens = systems(opens.captured(1));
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

// An X display's abstract socket, where the X library looks first: a file in /tmp/.X11-unix may
// be unlinked by another program (see startAbstractOnlyXServer), the socket never.
QString xSocket(int number)
{
    return QStringLiteral("@/tmp/.X11-unix/X%1").arg(number);
}

// The address of the local socket at the path; an abstract socket (Linux's, with no file) is named
// with a leading '@'. Its length goes in `length`.
sockaddr_un localAddress(const QByteArray &path, socklen_t &length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t size = std::min(sizeof address.sun_path - 1, std::size_t(path.size()));
    std::memcpy(address.sun_path, path.constData(), size);
    if (path.startsWith('@'))
        address.sun_path[0] = '\0';
    length = socklen_t(offsetof(sockaddr_un, sun_path) + size);
    return address;
}

// A connection to the local socket at the path, that a program started next inherits; -1 if none.
int connectTo(const QString &path)
{
    socklen_t length = 0;
    const sockaddr_un address = localAddress(QFile::encodeName(path), length);
    const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (connection >= 0 && ::connect(connection, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        close(connection);
        return -1;
    }
    return connection;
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

// An X display number for the test alone: its lock file, which X servers check before they take a
// number, holds this process's id. With its socket file left behind, or none.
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

// An X display's abstract socket that takes connections and never answers them, as a hung server
// or a host far away holds a client; closed with the test.
class SilentXServer
{
public:
    SilentXServer() = default;
    SilentXServer(const SilentXServer &) = delete;
    SilentXServer &operator=(const SilentXServer &) = delete;
    ~SilentXServer()
    {
        if (listener >= 0)
            close(listener);
    }

    bool start(int number)
    {
        socklen_t length = 0;
        const sockaddr_un address = localAddress(QFile::encodeName(xSocket(number)), length);
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return listener >= 0 && bind(listener, reinterpret_cast<const sockaddr *>(&address), length) == 0 &&
               listen(listener, 16) == 0;
    }

private:
    int listener = -1;
};

// An X server's stand-in at a display number of the test's own: it passes each client's connection
// on to the test's X server, and breaks it at the client's first MapWindow request, as a server
// that goes away just as a window is being shown does. Requests are read by their length field
// (in 4-byte units; 0 for a big request, whose length follows).
class BreakingXServer
{
public:
    BreakingXServer() = default;
    BreakingXServer(const BreakingXServer &) = delete;
    BreakingXServer &operator=(const BreakingXServer &) = delete;
    ~BreakingXServer() { stop(); }

    bool start(int number, const QString &serverSocket)
    {
        server = QFile::encodeName(serverSocket);
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address = localAddress(QFile::encodeName(xSocket(number)), length);
        if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr *>(&address), length) != 0 ||
            listen(listener, 8) != 0 || pipe2(stopPipe, O_CLOEXEC) != 0)
            return false;
        relay = std::thread([this] { serve(); });
        return true;
    }

    void stop()
    {
        if (relay.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const auto written = write(stopPipe[1], &byte, 1);
            relay.join();
        }
        for (int *descriptor : {&listener, &stopPipe[0], &stopPipe[1]})
            if (*descriptor >= 0) {
                close(*descriptor);
                *descriptor = -1;
            }
    }

private:
    struct Client {
        int fromClient, toServer;
        QByteArray pending; // what the client sent that is not yet passed on
        bool setUp = false;
    };

    static bool sendAll(int descriptor, const char *data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t sent = send(descriptor, data, std::size_t(size), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= sent;
        }
        return true;
    }

    // Passes on each whole unit the client sent, the set-up request first; false at a MapWindow
    // request, or when the server is gone.
    static bool passOn(Client &client)
    {
        const auto number = [&client](int at, int bytes) {
            const bool bigEndian = client.pending.size() > 0 && client.pending[0] == 'B';
            quint32 value = 0;
            for (int byte = 0; byte < bytes; ++byte) {
                const quint32 part = quint8(client.pending[at + (bigEndian ? byte : bytes - 1 - byte)]);
                value = (value << 8) | part;
            }
            return value;
        };
        while (true) {
            qsizetype whole = 0;
            if (!client.setUp) {
                if (client.pending.size() < 12)
                    return true;
                whole = 12 + ((number(6, 2) + 3) & ~3u) + ((number(8, 2) + 3) & ~3u);
            } else {
                if (client.pending.size() < 4)
                    return true;
                if (quint8(client.pending[0]) == 8) // MapWindow
                    return false;
                whole = qsizetype(number(2, 2)) * 4;
                if (whole == 0) {
                    if (client.pending.size() < 8)
                        return true;
                    whole = qsizetype(number(4, 4)) * 4;
                }
            }
            if (client.pending.size() < whole)
                return true;
            if (!sendAll(client.toServer, client.pending.constData(), whole))
                return false;
            client.pending.remove(0, whole);
            client.setUp = true;
        }
    }

    void serve()
    {
        std::vector<Client> clients;
        std::vector<pollfd> watched;
        while (true) {
            watched = {{stopPipe[0], POLLIN, 0}, {listener, POLLIN, 0}};
            for (const Client &client : clients) {
                watched.push_back({client.fromClient, POLLIN, 0});
                watched.push_back({client.toServer, POLLIN, 0});
            }
            if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
                break;
            if (watched[0].revents)
                break;
            std::vector<std::size_t> ended;
            for (std::size_t index = 0; index < clients.size(); ++index) {
                Client &client = clients[index];
                char buffer[65536];
                bool open = true;
                if (watched[2 + 2 * index].revents) {
                    const ssize_t got = recv(client.fromClient, buffer, sizeof buffer, 0);
                    open = got > 0 && (client.pending.append(buffer, got), passOn(client));
                }
                if (open && watched[3 + 2 * index].revents) {
                    const ssize_t got = recv(client.toServer, buffer, sizeof buffer, 0);
                    open = got > 0 && sendAll(client.fromClient, buffer, got);
                }
                if (!open)
                    ended.push_back(index);
            }
            for (auto index = ended.rbegin(); index != ended.rend(); ++index) {
                close(clients[*index].fromClient);
                close(clients[*index].toServer);
                clients.erase(clients.begin() + std::ptrdiff_t(*index));
            }
            if (watched[1].revents & POLLIN) {
                const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                const int onward = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                socklen_t length = 0;
                const sockaddr_un address = localAddress(server, length);
                if (accepted >= 0 && onward >= 0 &&
                    ::connect(onward, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
                    clients.push_back({accepted, onward, {}, false});
                } else {
                    for (const int descriptor : {accepted, onward})
                        if (descriptor >= 0)
                            close(descriptor);
                }
            }
        }
        for (const Client &client : clients) {
            close(client.fromClient);
            close(client.toServer);
        }
    }

    QByteArray server;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    std::thread relay;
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
    void startAbstractOnlyXServer();
    void startBreakingXServer();
    void startCompositor();
    // The program itself, or a copy of it where the toolkit finds no Wayland plugin.
    QString program(bool withoutWaylandPlugin);

    QTemporaryDir scratch;
    QString runtime; // an empty runtime folder, the user's alone
    QString cookie, noCookie;
    ReservedXDisplay gone, unused, breaking, silent;
    PrivateDisplay xServer, tcpOnlyXServer, abstractOnlyXServer;
    BreakingXServer breakingXServer;
    SilentXServer silentXServer;
    int xNumber = -1, tcpOnlyXNumber = -1, abstractOnlyXNumber = -1, breakingXNumber = -1;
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
    QVERIFY2(breaking.reserve(false), "no display number could be reserved");
    QVERIFY2(silent.reserve(false), "no display number could be reserved");
    QVERIFY(silentXServer.start(silent.number));
}

void DisplayFallbackTest::cleanupTestCase()
{
    compositor.stop();
    breakingXServer.stop();
    xServer.stop();
    tcpOnlyXServer.stop();
    abstractOnlyXServer.stop();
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

// One whose socket file is gone, as a sandbox hides it: the X library still reaches it by its abstract
// socket. On no TCP port.
//
// The file may be gone already, unlinked by another program while ours still holds the number.
// Ours, told to write its number down a pipe, takes no lock file for it, so that KWin, looking for
// a number for its Xwayland, takes the lock, removes the file and only then finds the abstract
// socket taken; and an X server that ends gives up its abstract socket before it unlinks its
// file, so one that held the number just before ours, and was slow to end, unlinks the file ours
// has just made there. Whatever file is there, removing it harms no other server: none keeps a
// file at a number whose abstract socket is taken.
void DisplayFallbackTest::startAbstractOnlyXServer()
{
    if (abstractOnlyXNumber >= 0)
        return;
    const QByteArray authority = QFile::encodeName(cookie);
    abstractOnlyXServer.start({.authority = authority.constData()});
    DROPLINE_NEED_DISPLAY(abstractOnlyXServer);
    const int number = abstractOnlyXServer.name().mid(1).toInt();
    const QByteArray file = QFile::encodeName(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
    const bool gone = unlink(file.constData()) == 0 || errno == ENOENT;
    const QString why = QString::fromLocal8Bit(strerror(errno));
    QVERIFY2(gone, qPrintable(QFile::decodeName(file) + QStringLiteral(": ") + why));
    const int connection = connectTo(xSocket(number));
    QVERIFY2(connection >= 0, "the X server does not take connections on its abstract socket");
    close(connection);
    abstractOnlyXNumber = number;
}

// The stand-in that breaks the connection as the window is shown, in front of the test's X server.
void DisplayFallbackTest::startBreakingXServer()
{
    if (breakingXNumber >= 0)
        return;
    startXServer();
    if (xNumber < 0)
        return;
    QVERIFY(breakingXServer.start(breaking.number, xSocket(xNumber)));
    breakingXNumber = breaking.number;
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
        if (setting.contains(QLatin1String("{abstractx}")))
            startAbstractOnlyXServer();
        if (setting.contains(QLatin1String("{breakingx}")))
            startBreakingXServer();
        if (setting.contains(QLatin1String("{compositor}")) || setting.contains(QLatin1String("{connection}")))
            startCompositor();
        if (((setting.contains(QLatin1String("{x}")) || setting.contains(QLatin1String("{xconnection}"))) &&
             xNumber < 0) ||
            (setting.contains(QLatin1String("{tcponlyx}")) && tcpOnlyXNumber < 0) ||
            (setting.contains(QLatin1String("{abstractx}")) && abstractOnlyXNumber < 0) ||
            (setting.contains(QLatin1String("{breakingx}")) && breakingXNumber < 0) ||
            ((setting.contains(QLatin1String("{compositor}")) || setting.contains(QLatin1String("{connection}"))) &&
             !compositorStarted))
            return std::nullopt;
        setting.replace(QLatin1String("{x}"), QString::number(xNumber))
            .replace(QLatin1String("{tcponlyx}"), QString::number(tcpOnlyXNumber))
            .replace(QLatin1String("{abstractx}"), QString::number(abstractOnlyXNumber))
            .replace(QLatin1String("{breakingx}"), QString::number(breakingXNumber))
            .replace(QLatin1String("{silentx}"), QString::number(silent.number))
            .replace(QLatin1String("{gone}"), QString::number(gone.number))
            .replace(QLatin1String("{unused}"), QString::number(unused.number))
            .replace(QLatin1String("{nocookie}"), noCookie)
            .replace(QLatin1String("{compositor}"), compositor.runtimeFolder());
        int descriptor = -1;
        if (setting.contains(QLatin1String("{connection}"))) {
            descriptor = compositor.connect();
        } else if (setting.contains(QLatin1String("{xconnection}"))) {
            descriptor = connectTo(xSocket(xNumber));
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
        found = answeringWindowSystems(readEnvironment());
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
    const QString expected =
        displayCase.scriptAnswers + QLatin1Char('\n') +
        (displayCase.scriptAnswers.isEmpty() ? QStringLiteral("none\n") : QStringLiteral("answers\n"));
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
