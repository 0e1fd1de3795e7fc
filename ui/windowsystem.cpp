#include "windowsystem.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char *setting(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Whether something accepts connections on the local socket at the path; an abstract socket
// (Linux's, with no file) is named with a leading '@'. A file left behind by a server that has
// gone refuses them.
bool socketListens(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@')
        address.sun_path[0] = '\0';
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    const bool listening = connect(connection, reinterpret_cast<const sockaddr *>(&address),
                                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size())) == 0;
    close(connection);
    return listening;
}

// A Wayland compositor where the Wayland library looks for one: at WAYLAND_DISPLAY, a name in
// XDG_RUNTIME_DIR ("wayland-0" when unset) or a whole path.
bool waylandServed()
{
    if (setting("WAYLAND_SOCKET"))
        return true; // a connection handed over by the parent: only the toolkit can use it
    const char *display = setting("WAYLAND_DISPLAY");
    if (!display)
        display = "wayland-0";
    if (display[0] == '/')
        return socketListens(display);
    const char *runtime = setting("XDG_RUNTIME_DIR");
    return runtime && socketListens(std::string(runtime) + '/' + display);
}

// An X server at DISPLAY: a local display ":N" is served through its socket, in the file system
// or as an abstract socket.
bool xServed()
{
    const char *display = setting("DISPLAY");
    if (!display)
        return false;
    if (display[0] != ':')
        return true; // a remote or forwarded display: only the toolkit can tell
    std::string number;
    for (const char *digit = display + 1; *digit >= '0' && *digit <= '9'; ++digit)
        number += *digit;
    if (number.empty())
        return true;
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return socketListens(socket) || socketListens('@' + socket);
}

} // namespace

// An address the library cannot use is what keeps it from starting a bus.
void startNoSessionBus()
{
    if (setting("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const char *runtime = setting("XDG_RUNTIME_DIR");
    if (runtime && socketListens(std::string(runtime) + "/bus"))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

bool chooseWindowSystem()
{
    if (setting("QT_QPA_PLATFORM"))
        return true;
    const bool wayland = waylandServed();
    const bool x = xServed();
    if (wayland != x)
        setenv("QT_QPA_PLATFORM", wayland ? "wayland" : "xcb", 1);
    return wayland || x;
}
