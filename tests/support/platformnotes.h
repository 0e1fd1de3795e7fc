#pragma once

// The offscreen platform says so each time it is asked for what only a desktop does, such as
// raising a window or grabbing the keyboard for a menu. Tests that do that thousands of times
// silence these notes, so that a failure is not buried; every other message passes on.

#include <QtGlobal>

namespace platformnotes {

inline QtMessageHandler &passedOn()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        passedOn()(type, context, message);
}

} // namespace platformnotes

inline void quietPlatformNotes()
{
    platformnotes::passedOn() = qInstallMessageHandler(&platformnotes::filter);
}
