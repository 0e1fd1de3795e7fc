/*
 * An application-wide event filter remembers the latest key release, and a press with the same
 * scan code and time counts as a repeat. Before followHeldKeys() has run, only the repeats the
 * toolkit marks are recognised.
 */
#include "heldkeys.h"

#include <cassert>

#include <QCoreApplication>

// The last key the window system reported released, whichever window had it.
class LastRelease final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    quint32 scanCode = 0;
    quint64 moment = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto *keys = static_cast<QKeyEvent *>(event);
            scanCode = keys->nativeScanCode();
            moment = keys->timestamp();
        }
        // The base returns false, so the release still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }
};

namespace {

// The application holds the one follower, so that every window asks the same.
LastRelease *lastRelease()
{
    QCoreApplication *application = QCoreApplication::instance();
    return application ? application->findChild<LastRelease *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void followHeldKeys()
{
    assert(QCoreApplication::instance());
    // A later call, as from another main window, adds no second filter.
    if (!lastRelease()) {
        auto *follower = new LastRelease(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(follower);
    }
}

bool repeatsHeldKey(const QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return true;
    const LastRelease *release = lastRelease();
    // Zero means the value is absent, so such events never match the follower's initial zeros.
    // After a release of code 38 at 5000, a press of 38 at 5000 repeats; one at 5001 is new.
    return release && event->nativeScanCode() != 0 && event->timestamp() != 0 &&
           event->nativeScanCode() == release->scanCode && event->timestamp() == release->moment;
}

#include "heldkeys.moc"
