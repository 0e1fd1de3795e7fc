#pragma once

#include <chrono>

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

// QtWayland 6.4.2 (Debian 12's) can abort in libwayland's wl_proxy_unref when a window is hidden
// while the compositor's answer to its last frame is being taken on the toolkit's frame-callback
// thread: that thread and the one hiding the window both destroy the frame's callback, neither
// under a lock (docs/upstream/qtwayland-frame-callback-abort.md). So on the wayland platform a
// window is hidden only once the answer to its last frame is in: it draws nothing more meanwhile,
// and the toolkit delivers an update asked for now only once that answer has been taken. The
// compositor answers within a frame. A window it has stopped drawing (a minimized one) the toolkit
// soon takes for unexposed, and it is hidden at once; a compositor too busy to answer within a
// tenth of a second is still waited for, up to a second, since hiding the window before the answer
// is in is what the toolkit cannot bear. Needed on every Qt until one without the fault.
class FramesAnswered final : public QObject
{
public:
    // Returns once the window's last frame has been answered, or the wait has lasted long enough.
    static void waitBeforeHiding(QWidget *window)
    {
        QWindow *handle = window->windowHandle();
        if (QGuiApplication::platformName() != QLatin1String("wayland") || !handle || !handle->isExposed() ||
            window->property(waitingProperty).toBool())
            return;
        QPointer<QWidget> watched = window;
        const bool updating = window->updatesEnabled();
        window->setProperty(waitingProperty, true);
        window->setUpdatesEnabled(false);
        {
            QEventLoop loop;
            FramesAnswered answered(loop);
            handle->installEventFilter(&answered);
            QTimer::singleShot(longestWait, &loop, &QEventLoop::quit);
            handle->requestUpdate();
            // The player's clicks and keys wait: this window is on its way out.
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (watched) {
            window->setUpdatesEnabled(updating);
            window->setProperty(waitingProperty, QVariant());
        }
    }

    // The update itself is not drawn: the window goes straight after it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        loop.quit();
        return true;
    }

private:
    explicit FramesAnswered(QEventLoop &loop) : loop(loop) {}

    static constexpr std::chrono::milliseconds longestWait{1000};
    static constexpr const char *waitingProperty = "droplineWaitingForFrames";

    QEventLoop &loop;
};
