// A test-only library loaded with LD_PRELOAD into the built dropline, so that a test can see
// which window system the program opened its window on: once the main window is shown and
// exposed, it writes one line, "dropline-platformprobe: Form1 exposed on NAME", with the
// toolkit's name for the window system, and closes the window as its close box would.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class PlatformProbe final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (done || event->type() != QEvent::Expose || !watched->isWindowType())
            return false;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("Form1") && window->windowHandle() == watched &&
                window->isVisible() && window->windowHandle()->isExposed()) {
                done = true;
                std::fprintf(stderr, "dropline-platformprobe: Form1 exposed on %s\n",
                             qPrintable(QGuiApplication::platformName()));
                std::fflush(stderr);
                QTimer::singleShot(0, window, [window] { window->close(); });
            }
        return false;
    }

private:
    bool done = false;
};

void startProbe()
{
    QCoreApplication::instance()->installEventFilter(new PlatformProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
