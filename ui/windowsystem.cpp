#include "windowsystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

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
    if (setting("QT_QPA_PLATFORM"))
        return true;
    const std::string systems = answeringWindowSystems();
    if (systems.empty())
        return false;
    setenv("QT_QPA_PLATFORM", systems.c_str(), 1);
    return true;
}
