// The windows under a GNOME desktop's own theme, as the desktop hands it to the program, on a private
// X server with a window manager: every text reads on its ground, and every radio circle and check
// box square stands out from it, measured on the screen's pixels, and every text shows whole in the
// desktop's font. The theme is the environment's GTK_THEME; the font, when
// DROPLINE_GTK_FONT names one ("DejaVu Sans 14"), is the desktop's font setting, as GNOME's Large
// Text or a player's choice gives it. Skipped where Xvfb, openbox or the toolkit's GTK theme support
// is missing, unless the environment says they are there.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "support/contrast.h"
#include "support/desktoptest.h"
#include "support/playedgames.h"
#include "support/wholetexts.h"
#include "support/windowhelpers.h"

namespace {

constexpr double readable = 4.5;
// What a control's indicator, its radio circle or check box square, must stand against its ground.
constexpr double visible = 3;

// The control's own text as the screen shows it, once drawn. The repaint draws and sends the
// picture to the server before it returns, on the connection the screen's picture is then asked
// on, and the server answers requests in order: the picture it gives is the one drawn.
Reading readingOnScreen(QWidget *control)
{
    return textReading(control, [control] {
        control->repaint();
        const QPoint at = control->mapToGlobal(QPoint());
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), control->width(), control->height())
            .toImage();
    });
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
    void textsShowWholeInTheDesktopFont();
    void indicatorsShowOnScreen();

private:
    void checkReads(QWidget *control);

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
    // The desktop's font setting reached the program.
    const QString font = qEnvironmentVariable("DROPLINE_GTK_FONT");
    if (!font.isEmpty())
        QCOMPARE(QApplication::font().pointSizeF(), font.section(QLatin1Char(' '), -1).toDouble());
}

void DesktopThemeTest::checkReads(QWidget *control)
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
    // The open list's entries.
    auto *list = options->findChild<QComboBox *>(QStringLiteral("Combo1"));
    list->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(list->view()->window()));
    checkReads(list->view());
    list->hidePopup();

    options->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    action(*window, "about_")->trigger();
    Form2 *about = aboutBox(*window);
    QVERIFY(about && QTest::qWaitForWindowExposed(about));
    for (const char *name : {"Label1", "Label3", "Command1"})
        checkReads(named(*about, name));
    // Closed before the menus open, so that its taking the keyboard, however late, closes no menu.
    const QPointer<Form2> closing = about;
    named<QPushButton>(*about, "Command1")->click();
    QTRY_VERIFY(!closing);

    // The menus' items.
    for (const char *name : {"file", "about"}) {
        auto *menu = window->findChild<QMenu *>(QLatin1String(name));
        menu->popup(window->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        checkReads(menu);
        menu->close();
    }
}

// Every radio circle and check box square of the Options dialog, on and off, stands out from its
// ground on the screen's pixels.
void DesktopThemeTest::indicatorsShowOnScreen()
{
    Form3 *options = window->optionsDialog();
    action(*window, "options")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    auto onScreen = [](QWidget *control) {
        return [control](QRect area) {
            const QPoint at = control->mapToGlobal(area.topLeft());
            return QGuiApplication::primaryScreen()
                ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
                .toImage();
        };
    };
    auto *showwins = options->findChild<QCheckBox *>(QStringLiteral("showwins"));
    for (int state = 0; state < 2; ++state) {
        for (const char *name : {"difficult", "medium", "easy", "showwins"}) {
            auto *control = options->findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY(control && control->isVisible());
            // The screen shows the control once the window has drawn it.
            QTRY_VERIFY2(indicatorReading(control, onScreen(control)).contrast >= visible,
                         qPrintable(indicatorDescribed(control, indicatorReading(control, onScreen(control)))));
        }
        showwins->click();
        options->findChild<QAbstractButton *>(QStringLiteral("easy"))->click();
    }
}

// The three windows open, the tallies shown, in both modes: every text whole, and no font smaller
// than it need be.
void DesktopThemeTest::textsShowWholeInTheDesktopFont()
{
    Form3 *options = window->optionsDialog();
    options->findChild<QCheckBox *>(QStringLiteral("showwins"))->click();
    action(*window, "options")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    action(*window, "about_")->trigger();
    Form2 *about = aboutBox(*window);
    QVERIFY(about && QTest::qWaitForWindowExposed(about));

    const QStringList faults = windowTextFaults(window.get(), options, about);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// The desktop's name and settings are in place before the application, which reads them once, at
// its start.
int main(int argc, char **argv)
{
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    // The desktop's settings are the session's own: none, or the font it names.
    const QByteArray font = qgetenv("DROPLINE_GTK_FONT");
    return execOnPrivateDesktop<DesktopThemeTest>(argc, argv, "1920x1080x24", [&font](const QDir &settings) {
        if (font.isEmpty())
            return true;
        QFile ini(settings.filePath(QStringLiteral("gtk-3.0/settings.ini")));
        return settings.mkpath(QStringLiteral("gtk-3.0")) && ini.open(QIODevice::WriteOnly) &&
               ini.write("[Settings]\ngtk-font-name=" + font + "\n") >= 0;
    });
}

#include "test_desktoptheme.moc"
