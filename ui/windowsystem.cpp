#include "windowsystem.h"

#include <cstdlib>
#include <string>

#include "environment.h"

namespace {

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
