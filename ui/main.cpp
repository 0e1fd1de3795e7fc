#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QIcon>

#include "mainwindow.h"

namespace {

// Without a display the toolkit would abort with a message of its own; say it plainly instead.
bool displayAvailable()
{
    auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/dropline.ico")));

    Form1 window;
    window.show();
    return QApplication::exec();
}
