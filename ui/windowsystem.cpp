#include "windowsystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWindow>
#include <QtGlobal>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "environment.h"

namespace {

// Whether a connection to the port is taken at any of the host's addresses within the time a
// display that has gone may take to say so.
bool tcpAnswers(const std::string &host, const std::string &port)
{
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &wanted, &addresses) != 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool answered = false;
    for (const addrinfo *address = addresses; address && !answered; address = address->ai_next) {
        const int connection =
            socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
        if (connection < 0)
            continue;
        if (connect(connection, address->ai_addr, address->ai_addrlen) == 0) {
            answered = true;
        } else if (errno == EINPROGRESS) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd writable{connection, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            answered = left.count() > 0 && poll(&writable, 1, static_cast<int>(left.count())) == 1 &&
                       getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        close(connection);
    }
    freeaddrinfo(addresses);
    return answered;
}

// An X display's name as the X library reads it: [host]:number[.screen], an IPv6 address in
// brackets.
struct XDisplayName {
    std::string host;
    int number;
};

std::optional<XDisplayName> readXDisplayName(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view host = name.substr(0, colon);
    const std::string_view rest = name.substr(colon + 1);
    const std::size_t numberEnd = std::min(rest.find_first_not_of("0123456789"), rest.size());
    const std::string_view screen = rest.substr(numberEnd);
    if (numberEnd == 0 || numberEnd > 5 ||
        (!screen.empty() && (screen.size() < 2 || screen[0] != '.' ||
                             screen.find_first_not_of("0123456789", 1) != std::string_view::npos)))
        return std::nullopt;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return XDisplayName{std::string(host), std::stoi(std::string(rest.substr(0, numberEnd)))};
}

// An X server at DISPLAY, where the X library connects: with no host or "unix", the local socket
// (abstract, then the file) and, for no host, then TCP on this machine; any other host at its TCP
// port, 6000 + the display's number.
bool xAnswers()
{
    const char *display = setting("DISPLAY");
    if (!display)
        return false;
    const std::optional<XDisplayName> name = readXDisplayName(display);
    if (!name)
        return true; // not a name this reads: the toolkit decides
    const std::string port = std::to_string(6000 + name->number);
    if (!name->host.empty() && name->host != "unix")
        return tcpAnswers(name->host, port);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(name->number);
    return socketListens('@' + socket) || socketListens(socket) ||
           (name->host.empty() && tcpAnswers("localhost", port));
}

// A connection handed over in WAYLAND_SOCKET: an open socket whose other end has not hung up. A
// compositor says nothing before its client does; whether it is one, only the toolkit can tell.
bool handedOverConnectionAnswers(std::string_view number)
{
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int descriptor = std::stoi(std::string(number));
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    pollfd waiting{descriptor, POLLIN, 0};
    if (poll(&waiting, 1, 0) < 0 || (waiting.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return false;
    char first;
    return !(waiting.revents & POLLIN) || recv(descriptor, &first, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

// A Wayland compositor where the Wayland library looks for one: the connection in WAYLAND_SOCKET
// alone when there is one; otherwise at WAYLAND_DISPLAY, a name in XDG_RUNTIME_DIR ("wayland-0" when
// unset) or a whole path.
bool waylandAnswers()
{
    if (const char *handedOver = std::getenv("WAYLAND_SOCKET"))
        return handedOverConnectionAnswers(handedOver);
    const char *display = setting("WAYLAND_DISPLAY");
    if (!display)
        display = "wayland-0";
    if (display[0] == '/')
        return socketListens(display);
    const char *runtime = setting("XDG_RUNTIME_DIR");
    return runtime && socketListens(std::string(runtime) + '/' + display);
}

// What the toolkit says while it starts its window system, held until it has shown a window.
struct Note {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString message;
};

enum class Stage { starting, showing, shown };

struct StartWatch {
    std::mutex guard;
    QtMessageHandler previous = nullptr;
    bool chosenByUser = false;
    Stage stage = Stage::shown;
    std::vector<Note> notes;
};

StartWatch &startWatch()
{
    static StartWatch watch;
    return watch;
}

void passOn(QtMessageHandler handler, const Note &note)
{
    const QMessageLogContext context(note.file.empty() ? nullptr : note.file.c_str(), note.line,
                                     note.function.empty() ? nullptr : note.function.c_str(), note.category.c_str());
    handler(note.type, context, note.message);
}

// QtWayland ends the program with _exit(1) right after it says that its connection broke, which
// it may find only once the application object stands, at its first exchange with the compositor.
bool connectionBroke(const QString &message)
{
    return message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void watchNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    StartWatch &watch = startWatch();
    std::lock_guard lock(watch.guard);
    // The toolkit's fatal message while the application object is built: no window system started.
    if ((watch.stage == Stage::starting && type == QtFatalMsg) ||
        (watch.stage != Stage::shown && connectionBroke(message)))
        std::_Exit(noDisplayFound());
    if (!watch.chosenByUser)
        watch.notes.push_back(Note{type, context.category ? context.category : "", context.file ? context.file : "",
                                   context.function ? context.function : "", context.line, message});
    else
        watch.previous(type, context, message);
}

void stopWatching()
{
    StartWatch &watch = startWatch();
    std::lock_guard lock(watch.guard);
    if (watch.stage == Stage::shown)
        return;
    watch.stage = Stage::shown;
    qInstallMessageHandler(watch.previous);
    for (const Note &note : watch.notes)
        passOn(watch.previous, note);
    watch.notes.clear();
}

// The first window the window system shows ends the watch.
class FirstExposure final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            stopWatching();
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

std::string answeringWindowSystems()
{
    std::string systems;
    if (xAnswers())
        systems = "xcb";
    if (waylandAnswers())
        systems += systems.empty() ? "wayland" : ";wayland";
    return systems;
}

bool chooseWindowSystem()
{
    startWatch().chosenByUser = setting("QT_QPA_PLATFORM") != nullptr;
    if (startWatch().chosenByUser)
        return true;
    const std::string systems = answeringWindowSystems();
    if (systems.empty())
        return false;
    setenv("QT_QPA_PLATFORM", systems.c_str(), 1);
    return true;
}

int noDisplayFound()
{
    std::fputs("Dropline needs a graphical desktop, and no display was found to open its window on.\n", stderr);
    std::fflush(stderr);
    return 1;
}

WindowSystemStart::WindowSystemStart()
{
    StartWatch &watch = startWatch();
    watch.stage = Stage::starting;
    watch.previous = qInstallMessageHandler(watchNote);
}

WindowSystemStart::~WindowSystemStart()
{
    stopWatching();
}

// The toolkit notes each window system it could not start once it gives up on it: what came
// before its last such note was about those.
void WindowSystemStart::applicationBuilt()
{
    StartWatch &watch = startWatch();
    {
        std::lock_guard lock(watch.guard);
        std::size_t first = 0;
        for (std::size_t note = 0; note < watch.notes.size(); ++note)
            if (watch.notes[note].category == "qt.qpa.plugin")
                first = note + 1;
        watch.notes.erase(watch.notes.begin(), watch.notes.begin() + static_cast<std::ptrdiff_t>(first));
        watch.stage = Stage::showing;
    }
    QCoreApplication::instance()->installEventFilter(new FirstExposure(QCoreApplication::instance()));
}
