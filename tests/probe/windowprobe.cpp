// A test-only library loaded with LD_PRELOAD into a built or packaged dropline, so a test can run
// the real program offscreen, where no window manager or player is there to end it. Once the main
// window is shown and exposed it reports that on standard error, plays a short two-player game
// with clicks on the cells, opens both dialogs, and then closes the main window as its close box
// would. Each step writes one line beginning "dropline-windowprobe:".

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "../support/controls.h"

namespace {

void report(const QString &line)
{
    std::fprintf(stderr, "dropline-windowprobe: %s\n", qPrintable(line));
    std::fflush(stderr);
}

QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Form1"))
            return widget;
    return nullptr;
}

// A press and a release of the left button in the middle of the control.
void click(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

QString shownOrNot(const QWidget *widget)
{
    return widget && widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("not shown");
}

// Yellow fills column a from the bottom while red answers in column b: yellow wins on the seventh
// counter.
void playAndClose(QWidget *window)
{
    for (const char column : {'a', 'b', 'a', 'b', 'a', 'b', 'a'}) {
        QWidget *target = cellOf(*window, column, 0);
        if (!target) {
            report(QStringLiteral("no cell in column %1").arg(QLatin1Char(column)));
            break;
        }
        click(target);
    }
    const auto *whowon = window->findChild<QLabel *>(QStringLiteral("whowon"));
    report(QStringLiteral("whowon %1 \"%2\"").arg(shownOrNot(whowon), whowon ? whowon->text() : QString()));

    for (const char *name : {"options", "about_"})
        if (auto *action = window->findChild<QAction *>(QLatin1String(name)))
            action->trigger();
    report(QStringLiteral("Form3 %1, Form2 %2")
               .arg(shownOrNot(window->findChild<QWidget *>(QStringLiteral("Form3"))),
                    shownOrNot(window->findChild<QWidget *>(QStringLiteral("Form2")))));

    // A moment for the About box's animation to run before everything closes.
    QTimer::singleShot(100, window, [window] {
        report(QStringLiteral("closing Form1"));
        window->close();
    });
}

class Probe final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!done && event->type() == QEvent::Expose && watched->isWindowType()) {
            QWidget *window = mainWindow();
            if (window && window->windowHandle() == watched && window->isVisible() &&
                window->windowHandle()->isExposed()) {
                done = true;
                report(QStringLiteral("Form1 shown and exposed, \"%1\", %2, %3 x %4")
                           .arg(window->windowTitle(),
                                window->isMaximized() ? QStringLiteral("maximized") : QStringLiteral("not maximized"))
                           .arg(window->width())
                           .arg(window->height()));
                QTimer::singleShot(0, window, [window] { playAndClose(window); });
            }
        }
        return false;
    }

private:
    bool done = false;
};

void startProbe()
{
    report(QStringLiteral("program %1").arg(QCoreApplication::applicationFilePath()));
    QCoreApplication::instance()->installEventFilter(new Probe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
