#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include "mainwindow.h"

namespace {

// A local X display ":N" is served through its socket; when that is missing, nothing listens there.
bool localDisplayServed(const char *display)
{
    if (display[0] != ':')
        return true; // a remote or forwarded display: only the toolkit can tell
    std::string number;
    for (const char *digit = display + 1; *digit >= '0' && *digit <= '9'; ++digit)
        number += *digit;
    return number.empty() || std::filesystem::exists("/tmp/.X11-unix/X" + number);
}

// Without a display the toolkit would abort with a message of its own; say it plainly instead.
bool displayAvailable()
{
    auto value = [](const char *name) {
        const char *setting = std::getenv(name);
        return setting && *setting ? setting : nullptr;
    };
    if (value("QT_QPA_PLATFORM") || value("WAYLAND_DISPLAY"))
        return true;
    const char *display = value("DISPLAY");
    return display && localDisplayServed(display);
}

} // namespace

int main(int, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("Dropline needs a graphical desktop, and no display was found to open its window on.\n", stderr);
        return 1;
    }
    // The game takes no command line: the toolkit sees only the program's name.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("Dropline"));

    Form1 window;
    window.show();
    return QApplication::exec();
}
