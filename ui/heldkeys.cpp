#include "heldkeys.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The last key the window system reported released, whichever window had it.
class LastRelease final : public QObject
{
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
        return QObject::eventFilter(watched, event);
    }
};

QPointer<LastRelease> lastRelease;

} // namespace

void followHeldKeys()
{
    if (!lastRelease) {
        lastRelease = new LastRelease(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(lastRelease);
    }
}

bool repeatsHeldKey(const QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return true;
    return lastRelease && event->nativeScanCode() != 0 && event->timestamp() != 0 &&
           event->nativeScanCode() == lastRelease->scanCode && event->timestamp() == lastRelease->moment;
}
