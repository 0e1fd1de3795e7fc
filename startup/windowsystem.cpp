/*
 * Settles which display the program will open on: a platform the user named passes through
 * unprobed, otherwise the displays are probed and those that answer are written to
 * QT_QPA_PLATFORM.
 */
#include "windowsystem.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QtGlobal>

#include "displays.h"
#include "language.h"

std::string answeringWindowSystems(const Environment &environment)
{
    std::string systems;
    if (environment.xDisplay && xServerAnswers(*environment.xDisplay))
        systems = "xcb";
    // Both answering gives "xcb;wayland"; Wayland alone gets no leading separator.
    if (waylandCompositorAnswers(environment))
        systems += systems.empty() ? "wayland" : ";wayland";
    return systems;
}

std::optional<WindowSystemChoice> chooseWindowSystem(const Environment &environment)
{
    if (environment.platform)
        return WindowSystemChoice{*environment.platform, true};
    std::string systems = answeringWindowSystems(environment);
    if (systems.empty())
        return std::nullopt;
    // setenv copies the string, so it has to come before the move below takes systems away.
    setenv("QT_QPA_PLATFORM", systems.c_str(), 1);
    return WindowSystemChoice{std::move(systems), false};
}

int noDisplayFound()
{
    std::fputs(
        translatedBeforeStart(
            "NoDisplay",
            QT_TRANSLATE_NOOP("NoDisplay",
                              "Dropline needs a graphical desktop, and no display was found to open its window on.\n"))
            .constData(),
        stderr);
    std::fflush(stderr);
    return 1;
}
