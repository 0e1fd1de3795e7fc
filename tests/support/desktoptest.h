#pragma once

// Runs a test of the test's own windows on a private X server with a window manager. The display
// is started before the application object exists, since the application connects to its display
// once, at its start; where it does not run, the application is offscreen and the test class
// reports why (DROPLINE_NEED_DISPLAY in its initTestCase).

#include <QApplication>
#include <QTest>

#include "privatedisplay.h"

// Test is constructed from the display, `const PrivateDisplay &`.
template <typename Test> int execOnPrivateDesktop(int argc, char **argv, const char *screen)
{
    PrivateDisplay display;
    if (display.start({.windowManager = true, .screen = screen}))
        display.useInThisProcess();
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication application(argc, argv);
        Test test(display);
        status = QTest::qExec(&test, argc, argv);
    }
    display.stop();
    return status;
}
