#include <cstdio>

#include <QApplication>

#include "mainwindow.h"
#include "sessionbus.h"
#include "windowsystem.h"

int main(int, char *argv[])
{
    startNoSessionBus();
    if (!chooseWindowSystem()) {
        std::fputs("Dropline needs a graphical desktop, and no display was found to open its window on.\n", stderr);
        return 1;
    }
    // The game takes no command line: the toolkit sees only the program's name.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("Dropline"));
    // Under Wayland the window's app id, by which the desktop finds its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dropline"));

    Form1 window;
    window.show();
    return QApplication::exec();
}
