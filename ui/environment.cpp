/*
 * Reads settings with getenv and tests a local socket by connecting to it and closing the
 * connection at once.
 */
#include "environment.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

const char *setting(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool socketListens(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave one byte of the zeroed array free as its closing null.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@')
        address.sun_path[0] = '\0';
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // The length covers just the name, as each further byte would count as part of an abstract
    // one: "@bus" adds 4.
    const bool listening = connect(connection, reinterpret_cast<const sockaddr *>(&address),
                                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size())) == 0;
    close(connection);
    return listening;
}
