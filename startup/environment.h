#pragma once

#include <optional>
#include <string>

// The program's surroundings as start-up reads them, once, before the toolkit starts: the
// environment's settings that its steps take, and the local sockets that servers listen on.

struct Environment {
    // Each setting as the environment has it; none when it is unset or empty.
    std::optional<std::string> platform;      // QT_QPA_PLATFORM: the window system the user named
    std::optional<std::string> xDisplay;      // DISPLAY
    std::optional<std::string> sessionBus;    // DBUS_SESSION_BUS_ADDRESS
    std::optional<std::string> runtimeFolder; // XDG_RUNTIME_DIR
    // WAYLAND_SOCKET, set even when empty: the Wayland library then takes it, and no other socket.
    std::optional<std::string> handedOverWayland;
};

Environment readEnvironment();

// Whether something accepts connections on the local socket at the path. A file left behind by a
// server that has gone refuses them.
bool socketListens(const std::string &path);
