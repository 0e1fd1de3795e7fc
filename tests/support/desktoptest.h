#pragma once

// Runs a test of the test's own windows on a private X server with a window manager, in a desktop
// session of its own: its session bus, and its home for every folder a desktop program writes in,
// removed with the display, so that the test touches neither the home nor the session of whoever
// runs it. The display is started before the application object exists, since the application
// connects to its display once, at its start; where it does not run, the application is offscreen
// and the test class reports why (DROPLINE_NEED_DISPLAY in its initTestCase).

#include <functional>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "privatedisplay.h"

// Test is constructed from the display, `const PrivateDisplay &`. Settings the desktop has before
// the application starts are written by prepare into the session's settings folder
// (XDG_CONFIG_HOME), given; false from it ends the run.
template <typename Test>
int execOnPrivateDesktop(int argc, char **argv, const char *screen,
                         const std::function<bool(const QDir &settings)> &prepare = {})
{
    PrivateDisplay display;
    if (display.start({.windowManager = true, .screen = screen, .session = true})) {
        display.useInThisProcess();
        const QDir settings(qEnvironmentVariable("XDG_CONFIG_HOME"));
        if (prepare && !(settings.mkpath(QStringLiteral(".")) && prepare(settings)))
            return 1;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int status = 0;
    {
        QApplication application(argc, argv);
        Test test(display);
        status = QTest::qExec(&test, argc, argv);
    }
    display.stop();
    return status;
}
