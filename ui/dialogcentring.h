#pragma once

#include <chrono>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

// Where a window's frame goes so that the window's outer size, its client area in the frame the
// window manager puts round it, title bar included, is centred on the screen.
constexpr QPoint centredFramePosition(QRect screen, QSize client, QMargins frame)
{
    const int outerWidth = client.width() + frame.left() + frame.right();
    const int outerHeight = client.height() + frame.top() + frame.bottom();
    return {screen.x() + (screen.width() - outerWidth) / 2, screen.y() + (screen.height() - outerHeight) / 2};
}

// Centres a window on its screen by its outer size, with the frame as far as it is known yet: a
// window manager frames a window only once it is shown. A shown window is placed by its client
// area, within the frame as just reported: the widget's own notion of its frame, which a move would
// go by, changes only once the window has moved.
inline void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QWindow *handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QPoint place = centredFramePosition(screen->geometry(), window->size(), frame);
    if (handle && window->isVisible())
        window->setGeometry(QRect(place + QPoint(frame.left(), frame.top()), window->size()));
    else
        window->move(place);
}

// Keeps a window that is being shown for the first time centred by its frame as the window
// manager reports it. The report comes when the window manager has made the frame, which may be
// after the window is on the screen (KWin's often is), and on X it changes no geometry: so the
// window is centred again whenever it reports another frame, until it is first hidden. The
// player's own moves keep the frame as it was, and so the place they chose.
class FrameCentring final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit FrameCentring(QWidget *window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
        centre();
    }

    ~FrameCentring() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Hide)
            deleteLater();
        else if (watched != window &&
                 (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize))
            centreLater();
        return false;
    }

    // On X a frame is reported in the window's _NET_FRAME_EXTENTS; the toolkit reads it anew once
    // it has seen the property change, so the frame is looked at after it.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType == "xcb_generic_event_t") {
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<const xcb_property_notify_event_t *>(event)->window == window->winId())
                centreLater();
        }
        return false;
    }

private:
    void centreLater()
    {
        if (!queued) {
            queued = true;
            QMetaObject::invokeMethod(this, &FrameCentring::centre, Qt::QueuedConnection);
        }
    }

    // A window manager may move the window itself as it changes the frame, before or after the
    // window was centred for the new one: so for a moment after each change of frame, a move that
    // leaves the frame off centre is followed by centring again, a few times at most. Later moves
    // are the player's.
    void centre()
    {
        queued = false;
        const QWindow *handle = window->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (!centred || frame != centredBy) {
            centred = true;
            centredBy = frame;
            tries = 0;
            settling.setRemainingTime(settlingTime);
        } else if (settling.hasExpired() || tries >= mostTries) {
            return;
        }
        const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (handle &&
            handle->frameGeometry().topLeft() == centredFramePosition(screen->geometry(), window->size(), frame))
            return;
        ++tries;
        centreOnScreen(window);
    }

    static constexpr std::chrono::milliseconds settlingTime{1000};
    static constexpr int mostTries = 5;

    QWidget *window;
    QMargins centredBy;
    bool centred = false;
    QDeadlineTimer settling;
    int tries = 0; // the centrings since the frame last changed
    bool queued = false;
};

// A dialog of the game: a secondary window of the main one, with a title and no other box, that
// stays centred by its outer size when it is first shown. Its size is fixed, so that no window
// manager offers to maximize it. Later showings keep its place.
class CentredDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CentredDialog(QWidget *parent, Qt::WindowFlags extra = {})
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | extra)
    {
    }

    void setVisible(bool visible) override
    {
        QDialog::setVisible(visible);
        if (visible && !framed) {
            framed = true;
            new FrameCentring(this);
        }
    }

    // Shows the dialog normal and in front, whatever state it was left in: minimized, the window
    // manager keeps it iconic until it is asked to map it again, which leaving that state does.
    // On Wayland the program is not told that the compositor minimized it and cannot undo that,
    // nor raise a window itself; the activation Qt 6.4 asks for is asked on behalf of the window
    // with the keyboard, the menu the item was chosen from, which KWin 5.27 refuses. So there a
    // dialog that is shown but not active, minimized or behind, is shown afresh, which the
    // compositor puts in front as a new dialog of the main window.
    void showInFront()
    {
        if (windowState() & Qt::WindowMinimized)
            setWindowState(windowState() & ~Qt::WindowMinimized);
        if (isVisible() && !isActiveWindow() && QGuiApplication::platformName() == QLatin1String("wayland"))
            hide();
        show();
        raise();
        activateWindow();
    }

private:
    bool framed = false; // centred by its outer size once the frame was known
};
