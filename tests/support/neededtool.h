#pragma once

// A test that runs a tool skips, saying why, where the tool is not installed; where the
// environment says every tool is there (DROPLINE_EXPECT_TOOLS set and not empty, as the test
// command sets it), it fails instead, so that a run meant to check everything never passes by
// checking less. The Python checks (tests/atspi/session.py) and the build's check for Python
// (tests/CMakeLists.txt) keep the same rule.

#include <QStandardPaths>
#include <QTest>

inline bool toolsExpected()
{
    return !qEnvironmentVariableIsEmpty("DROPLINE_EXPECT_TOOLS");
}

// Skips or fails the test, with the reason given.
#define DROPLINE_MISSING(why)                                                                                          \
    do {                                                                                                               \
        const QString reason = (why);                                                                                  \
        if (toolsExpected())                                                                                           \
            QFAIL(qPrintable(reason + QStringLiteral(", and DROPLINE_EXPECT_TOOLS says it should be")));               \
        QSKIP(qPrintable(reason + QStringLiteral(" (bash tools/setup.sh test installs it)")));                         \
    } while (false)

// Goes on only if the program is on PATH; the package is the one that has it.
#define DROPLINE_NEED_TOOL(program, package)                                                                           \
    do {                                                                                                               \
        if (QStandardPaths::findExecutable(QStringLiteral(program)).isEmpty())                                         \
            DROPLINE_MISSING(QStringLiteral(program " is not installed (package " package ")"));                       \
    } while (false)
