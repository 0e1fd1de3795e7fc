#include "displays.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

namespace {

constexpr std::chrono::seconds xServerTime{5};

// The attempt's answer, shared with its thread, which may outlive the wait for it.
struct XAttempt {
    std::mutex guard;
    std::condition_variable finished;
    std::optional<bool> answered;
};

// A connection handed over by its descriptor's number, read as libwayland-client reads it: an open
// socket whose other end has not hung up. The library would take the descriptor for its own and
// close it, so the check looks at it without the library. A compositor says nothing before its
// client does; whether it is one, only the toolkit can tell.
bool handedOverConnectionAnswers(const std::string &number)
{
    errno = 0;
    char *end = nullptr;
    const long descriptor = std::strtol(number.c_str(), &end, 10);
    if (errno != 0 || end == number.c_str() || *end != '\0' || descriptor < 0 || descriptor > 0x7fffffff)
        return false;
    const int connection = static_cast<int>(descriptor);
    struct stat status;
    if (fcntl(connection, F_GETFD) == -1 || fstat(connection, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 0) < 0 || (waiting.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return false;
    char first;
    return !(waiting.revents & POLLIN) || recv(connection, &first, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

// libwayland-client writes why a connection failed to standard error ("XDG_RUNTIME_DIR not set",
// for one); while the program only asks, that is no news for the player. Otherwise its messages
// go out as its own handler writes them.
std::atomic<bool> askingWayland{false};

void waylandMessage(const char *format, va_list arguments)
{
    if (!askingWayland.load())
        std::vfprintf(stderr, format, arguments);
}

} // namespace

bool xServerAnswers(const std::string &display)
{
    char *host = nullptr;
    int number = 0;
    if (!xcb_parse_display(display.c_str(), &host, &number, nullptr))
        return false;
    std::free(host);
    // xcb_connect() waits as long as the system lets a connection wait, minutes for a host that
    // has gone: it runs on a thread of its own, left to end by itself when the wait is over.
    const auto attempt = std::make_shared<XAttempt>();
    std::thread([attempt, display] {
        xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
        const bool answered = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        {
            const std::lock_guard lock(attempt->guard);
            attempt->answered = answered;
        }
        attempt->finished.notify_one();
    }).detach();
    std::unique_lock lock(attempt->guard);
    return attempt->finished.wait_for(lock, xServerTime, [&attempt] { return attempt->answered.has_value(); }) &&
           *attempt->answered;
}

bool waylandCompositorAnswers(const Environment &environment)
{
    if (environment.handedOverWayland)
        return handedOverConnectionAnswers(*environment.handedOverWayland);
    wl_log_set_handler_client(waylandMessage);
    askingWayland = true;
    wl_display *display = wl_display_connect(nullptr);
    askingWayland = false;
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}
