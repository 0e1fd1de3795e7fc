#pragma once

// The windows as accessibility tests meet them: the main window opened as window tests open it,
// walking the tree of accessible interfaces as a tool walks it, and the notifications an action
// raises, heard as a screen reader hears them.

#include <functional>

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "windowhelpers.h"

inline QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface in the tree below `root`, root first, as a tool walking it meets them.
inline void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *)> &visit)
{
    visit(root);
    for (int index = 0; index < root->childCount(); ++index)
        if (QAccessibleInterface *child = root->child(index))
            walk(child, visit);
}

inline QAccessibleInterface *findIn(QAccessibleInterface *root, const QObject *object)
{
    QAccessibleInterface *found = nullptr;
    walk(root, [&](QAccessibleInterface *node) {
        if (!found && node->object() == object)
            found = node;
    });
    return found;
}

// A notification raised while the update handler listens: the object it showed and its name then,
// which is what a screen reader speaks.
struct Notification {
    QObject *object;
    QString name;
};

namespace notificationrecord {

inline QList<Notification> notifications;
inline QStringList otherNotificationEvents;

inline void recordUpdate(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (!source || source->role() != QAccessible::Notification)
        return;
    if (event->type() == QAccessible::ObjectShow)
        notifications.append({source->object(), source->text(QAccessible::Name)});
    else if (event->type() != QAccessible::NameChanged)
        otherNotificationEvents << QString::number(event->type(), 16);
}

} // namespace notificationrecord

// The main window as window tests start it, for accessibility tests. A test class derives from it
// after QObject and calls openAccessibleWindow() from its init() and closeWindow() from its
// cleanup().
class AccessibilityFixture : protected WindowFixture
{
protected:
    void openAccessibleWindow()
    {
        openWindow();
        // Run on a real accessibility bus, the events must flow, or the run would check nothing more.
        if (qEnvironmentVariableIsSet("DROPLINE_EXPECT_ACCESSIBILITY"))
            QTRY_VERIFY(QAccessible::isActive());
    }

    // What the action raises, heard through an update handler.
    //
    // Qt raises accessibility events only while a platform's accessibility is active, which it never
    // is offscreen: there the notices' names stand in, and each notice that took a new name counts
    // as one notification. The events themselves are checked where a real accessibility bus runs
    // (the test_accessibility_events run of these tests).
    QList<Notification> notificationsOf(const std::function<void()> &action)
    {
        using namespace notificationrecord;
        const QList<QWidget *> notices = window->findChildren<QWidget *>("announcement");
        QStringList namesBefore;
        for (QWidget *notice : notices)
            namesBefore << accessible(notice)->text(QAccessible::Name);

        notifications.clear();
        otherNotificationEvents.clear();
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&recordUpdate);
        action();
        QAccessible::installUpdateHandler(previous);
        [&] { QCOMPARE(otherNotificationEvents, QStringList()); }();
        if (QAccessible::isActive())
            return notifications;

        QList<Notification> renamed;
        for (qsizetype index = 0; index < notices.size(); ++index)
            if (const QString name = accessible(notices[index])->text(QAccessible::Name); name != namesBefore[index])
                renamed.append({notices[index], name});
        return renamed;
    }
};
