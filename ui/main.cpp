#include <memory>
#include <optional>

#include <QApplication>

#include "accessibility.h"
#include "mainwindow.h"
#include "startup/environment.h"
#include "startup/language.h"
#include "startup/runend.h"
#include "startup/sessionbus.h"
#include "startup/startnotes.h"
#include "startup/windowsystem.h"

int main(int, char *argv[])
{
    const Environment environment = readEnvironment();
    startNoSessionBus(environment);
    stayReadableForALateScreenReader();
    const std::optional<WindowSystemChoice> choice = chooseWindowSystem(environment);
    if (!choice)
        return noDisplayFound();
    StartNotes notes(*choice);
    // The game takes no command line: the toolkit sees only the program's name.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    notes.applicationBuilt();
    installTranslations(application);
    QApplication::setApplicationName(QStringLiteral("Dropline"));
    // Under Wayland the window's app id, by which the desktop finds its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Dropline"));

    auto window = std::make_unique<Form1>();
    window->show();
    const int status = QApplication::exec();
    window.reset();
    notes.end();
    return endRun(status);
}
