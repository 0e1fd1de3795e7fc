/*
 * Copies the environment's settings into an Environment and, separately, probes a local socket by
 * connecting to it and hanging up at once; the two share no state.
 */
#include "environment.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::optional<std::string> setting(const char *name)
{
    const char *value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return value;
}

} // namespace

Environment readEnvironment()
{
    Environment environment;
    environment.platform = setting("QT_QPA_PLATFORM");
    environment.xDisplay = setting("DISPLAY");
    environment.sessionBus = setting("DBUS_SESSION_BUS_ADDRESS");
    environment.runtimeFolder = setting("XDG_RUNTIME_DIR");
    // Read without setting(), which would turn an empty value into none.
    if (const char *handedOver = std::getenv("WAYLAND_SOCKET"))
        environment.handedOverWayland = handedOver;
    return environment;
}

bool socketListens(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // On Linux sun_path has 108 bytes, so at most 107 are copied and the zeroed address keeps a
    // closing null.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // The length leaves out that null: "/run/bus" gives 2 + 8 = 10 on Linux.
    const bool listening = connect(connection, reinterpret_cast<const sockaddr *>(&address),
                                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size())) == 0;
    close(connection);
    return listening;
}
