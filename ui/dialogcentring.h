#pragma once

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// Where a window's frame goes so that the window's outer size, its client area in the frame the
// window manager puts round it, title bar included, is centred on the screen.
constexpr QPoint centredFramePosition(QRect screen, QSize client, QMargins frame)
{
    const int outerWidth = client.width() + frame.left() + frame.right();
    const int outerHeight = client.height() + frame.top() + frame.bottom();
    return {screen.x() + (screen.width() - outerWidth) / 2, screen.y() + (screen.height() - outerHeight) / 2};
}

// Centres a window on its screen by its outer size, with the frame as far as it is known yet: a
// window manager frames a window only once it is shown.
inline void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QWindow *handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    window->move(centredFramePosition(screen->geometry(), window->size(), frame));
}

// Centres a window that is being shown for the first time: now, and again when it is first on the
// screen, inside its frame, so that the frame is centred and not only the client area.
inline void centreOnceFramed(QWidget *window)
{
    class Watcher final : public QObject
    {
    public:
        explicit Watcher(QWidget *window) : QObject(window), window(window) {}

        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                centreOnScreen(window);
                deleteLater();
            }
            return false;
        }

    private:
        QWidget *window;
    };

    centreOnScreen(window);
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(new Watcher(window));
}

// A dialog that stays centred by its outer size: the frame's size is known only once the dialog is
// on the screen, so its first showing centres it again. Later showings keep its place.
class CentredDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    void setVisible(bool visible) override
    {
        QDialog::setVisible(visible);
        if (visible && !framed) {
            framed = true;
            centreOnceFramed(this);
        }
    }

private:
    bool framed = false; // centred again by its outer size once the frame was known
};
