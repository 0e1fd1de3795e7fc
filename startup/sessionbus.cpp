#include "sessionbus.h"

#include <cstdlib>

// An address the library cannot use is what keeps it from starting a bus.
void startNoSessionBus(const Environment &environment)
{
    if (environment.sessionBus)
        return;
    if (environment.runtimeFolder && socketListens(*environment.runtimeFolder + "/bus"))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
