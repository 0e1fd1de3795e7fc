#include "runend.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QString>

#if defined(__SANITIZE_ADDRESS__)
#define DROPLINE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DROPLINE_LEAK_CHECK 1
#endif
#endif
#ifdef DROPLINE_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

// QtWayland 6.4.2 (Debian 12's; the same code stands in its development branch of late 2024) can
// hang in ~QWaylandDisplay for good: an event thread told to stop while a read was prepared for it
// leaves without wl_display_cancel_read(), and the frame-callback thread then waits on that read
// forever (docs/upstream/qtwayland-exit-hang.md). The program saves nothing and its window is
// gone, so ending without that teardown loses nothing, on every Qt until one without the fault.
int endRun(int status)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return status;
#ifdef DROPLINE_LEAK_CHECK
    // The checked build's leak check, which would run at exit, runs here: what the program made and
    // lost is found as before, what the toolkit still holds is reachable.
    if (__lsan_do_recoverable_leak_check() != 0)
        status = 23;
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}
