#include "sessionbus.h"

#include <cstdlib>
#include <string>

#include "environment.h"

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
