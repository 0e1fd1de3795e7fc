#include <QApplication>

#include "language.h"
#include "mainwindow.h"
#include "sessionbus.h"
#include "windowsystem.h"
#include "windowsystemstart.h"

int main(int, char *argv[])
{
    startNoSessionBus();
    WindowSystemStart start;
    if (!chooseWindowSystem())
        return noDisplayFound();
    // The game takes no command line: the toolkit sees only the program's name.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    start.applicationBuilt();
    installTranslations(application);
    QApplication::setApplicationName(QStringLiteral("Dropline"));
    // Under Wayland the window's app id, by which the desktop finds its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dropline"));

    Form1 window;
    window.show();
    return QApplication::exec();
}
