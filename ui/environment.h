#pragma once

#include <string>

// The program's surroundings as start-up reads them, before the toolkit starts: the environment's
// settings and the local sockets that servers listen on.

// The environment variable's value; none when it is unset or empty.
const char *setting(const char *name);

// Whether something accepts connections on the local socket at the path; an abstract socket
// (Linux's, with no file) is named with a leading '@'. A file left behind by a server that has
// gone refuses them.
bool socketListens(const std::string &path);
