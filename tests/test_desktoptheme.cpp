// The windows under a GNOME desktop's own theme, as the desktop hands it to the program, on a private
// X server with a window manager: every text reads on its ground, measured on the screen's pixels.
// The theme is the environment's GTK_THEME. Skipped where Xvfb, openbox or the toolkit's GTK theme
// support is missing, unless the environment says they are there.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "support/contrast.h"
#include "support/desktoptest.h"
#include "support/playedgames.h"
#include "support/windowhelpers.h"

namespace {

constexpr double readable = 4.5;

// The control as the screen shows it.
Reading readingOnScreen(const QWidget *control)
{
    const QPoint at = control->mapToGlobal(QPoint());
    return readingOf(
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), control->width(), control->height()).toImage());
}

bool gtkThemeInstalled()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platformthemes"))
        .exists(QStringLiteral("libqgtk3.so"));
}

} // namespace

class DesktopThemeTest : public QObject, private WindowFixture
{
    Q_OBJECT

public:
    explicit DesktopThemeTest(const PrivateDisplay &display) : display(display) {}

private slots:
    void initTestCase();
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void textsReadOnScreen();

private:
    void checkReads(const QWidget *control);

    const PrivateDisplay &display;
};

void DesktopThemeTest::initTestCase()
{
    DROPLINE_NEED_DISPLAY(display);
    if (!gtkThemeInstalled())
        DROPLINE_MISSING(
            QStringLiteral("the toolkit's GTK theme support is not installed (package qt6-gtk-platformtheme)"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // A dark theme reached the program: its palette is the theme's, light on dark.
    const bool dark = qgetenv("GTK_THEME").endsWith(":dark");
    QCOMPARE(QApplication::palette().color(QPalette::Window).lightness() < 128, dark);
}

void DesktopThemeTest::checkReads(const QWidget *control)
{
    QVERIFY(control);
    QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    // The screen shows the control once the window has drawn it.
    QTRY_VERIFY2(readingOnScreen(control).contrast >= readable,
                 qPrintable(control->objectName() + QLatin1String(": ") + readingOnScreen(control).describe()));
}

// A win shown with the tallies, the Options dialog, then the About box in its place.
void DesktopThemeTest::textsReadOnScreen()
{
    playKeys(*window, yellowWinsUpColumnOne);
    Form3 *options = window->optionsDialog();
    options->findChild<QCheckBox *>(QStringLiteral("showwins"))->click();
    action(*window, "options")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(options));

    for (const char *name : {"whowon", "yellow_", "red_", "draw_", "newgame", "player1or2", "exitbttn", "reset"})
        checkReads(named(*window, name));
    checkReads(window->menuBar());
    for (const char *name : {"Frame1", "Combo1", "showwins", "Frame2", "difficult", "medium", "easy", "Command1"})
        checkReads(named(*options, name));

    options->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    action(*window, "about_")->trigger();
    Form2 *about = aboutBox(*window);
    QVERIFY(about && QTest::qWaitForWindowExposed(about));
    for (const char *name : {"Label1", "Label3", "Command1"})
        checkReads(named(*about, name));
}

// The desktop's name is in place before the application, which reads it once, at its start.
int main(int argc, char **argv)
{
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    return execOnPrivateDesktop<DesktopThemeTest>(argc, argv, "1920x1080x24");
}

#include "test_desktoptheme.moc"
