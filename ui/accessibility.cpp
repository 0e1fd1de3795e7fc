#include "accessibility.h"

#include <QAccessibleWidget>
#include <QtGlobal>

#include "announcer.h"
#include "framedaccessibility.h"
#include "imagecontrol.h"

namespace {

// An image control as assistive tools see it. A cell can be pressed like a button, and reports
// the key that does the same.
class ImageAccessible final : public QAccessibleWidget
{
public:
    explicit ImageAccessible(ImageControl *control)
        : QAccessibleWidget(control,
                            control->kind() == ImageControl::Kind::button ? QAccessible::Button : QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Accelerator)
            return image()->key();
        return QAccessibleWidget::text(t);
    }

    // A pressable cell lists Press alone, in place of the base class's actions; a disabled cell or
    // a decoration lists those.
    QStringList actionNames() const override
    {
        if (pressable())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Tested again here, since a tool may act on a list it read before the cell was disabled.
        if (pressable() && actionName == pressAction())
            image()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (pressable() && actionName == pressAction() && !image()->key().isEmpty())
            return {image()->key()};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    ImageControl *image() const { return static_cast<ImageControl *>(widget()); }
    bool pressable() const { return image()->kind() == ImageControl::Kind::button && image()->isEnabled(); }
};

bool decoration(const QObject *object)
{
    const auto *image = qobject_cast<const ImageControl *>(object);
    return image && image->kind() == ImageControl::Kind::decoration;
}

constexpr const char *holderProperty = "leavesOutDecorations";

// A widget that holds decorations lists only its other children, so a screen reader walking the
// window meets the board, the indicator, the result and the commands and nothing else.
class HolderAccessible final : public QAccessibleWidget
{
public:
    explicit HolderAccessible(QWidget *holder) : QAccessibleWidget(holder) {}

    int childCount() const override { return static_cast<int>(listedChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = listedChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // An interface whose object is no widget casts to null, which is never in the list, so the
        // answer is -1, as for a decoration.
        return static_cast<int>(listedChildren().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    // Built afresh at every call, so the count and the indexes follow children added or removed:
    // with a decoration followed by two cells, the cells are 0 and 1.
    QList<QWidget *> listedChildren() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !decoration(child))
                children.append(child);
        }
        return children;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ImageControl"))
        return new ImageAccessible(static_cast<ImageControl *>(object));
    // A screen reader speaks a notification the moment it shows, wherever the focus is.
    if (className == QLatin1String("Notice"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    // Qt asks with the object's own class name, then with each base class's until it gets an
    // interface, so this name also comes up for subclasses; the property singles out the marked
    // holders.
    if (className == QLatin1String("QWidget") && object->property(holderProperty).toBool())
        return new HolderAccessible(static_cast<QWidget *>(object));
    return framedControlAccessible(className, object);
}

} // namespace

void leaveOutDecorations(QWidget *holder)
{
    holder->setProperty(holderProperty, true);
}

void installAccessibility()
{
    // The initialiser of the static runs once, so calling again adds no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}

// Qt 6.4's AT-SPI bridge reads the accessibility bus's org.a11y.Status (ScreenReaderEnabled,
// IsEnabled) once, when it finds org.a11y.Bus on the session bus, and never hears of a later
// change: a screen reader switched on after the game started would find nothing of it. Told to be
// always on, the bridge joins the accessibility bus as soon as there is one, as every GTK program
// does, and tells only what a listener there has asked for. Where no accessibility bus runs it
// does nothing. A value the user set is kept.
void stayReadableForALateScreenReader()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}
