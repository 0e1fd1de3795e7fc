#include "keypolicy.h"

#include <cassert>
#include <utility>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcutEvent>
#include <QWidget>

#include "heldkeys.h"
#include "spokencells.h"

namespace {

// Return and Enter, the keypad's included, which press a button as Space does. With Ctrl, Alt or
// Shift held they press nothing.
bool pressesButton(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

// Space and Select, which push a button or box down as they go down and click it as they come up.
bool pushesButtonDown(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
}

// The column that a character "1" to "7" names, counted from 0; -1 for any other key. Where the
// digits are shifted, as on a French keyboard, the character is what counts.
int keyColumn(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString text = event->text();
    if (text.size() != 1 || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9'))
        return -1;
    return columnSpokenAs(text[0].unicode() - '0');
}

// In a menu the keys that choose an item are its letter, Space, Return and Enter.
bool choosesMenuItem(const QKeyEvent *event)
{
    return pressesButton(event) || (!event->text().isEmpty() && event->text()[0].isPrint());
}

} // namespace

KeyPolicy::KeyPolicy(QWidget *window, Actions actions) : QObject(window), window(window), actions(std::move(actions))
{
    assert(window);
    followHeldKeys();
    window->installEventFilter(this);
    for (QWidget *child : window->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool KeyPolicy::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::Shortcut)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    // A menu of the window is a window of its own: a held key chooses once, while the arrows move
    // on as usual.
    if (qobject_cast<QMenu *>(widget)) {
        const auto *keys = static_cast<QKeyEvent *>(event);
        return type == QEvent::KeyPress && choosesMenuItem(keys) && repeatsHeldKey(keys);
    }
    if (widget->window() != window)
        return false;

    // Taken as plain keys, the repeats that would work an access key go on to the rules below.
    if (type == QEvent::ShortcutOverride) {
        if (!repeatsHeldKey(static_cast<QKeyEvent *>(event)))
            return false;
        event->accept();
        return true;
    }
    // An access key clicks its button at once, rather than after showing it pressed for a moment.
    if (type == QEvent::Shortcut) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (!button || static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        button->click();
        return true;
    }

    const auto *keys = static_cast<QKeyEvent *>(event);
    if (actions.column) {
        const int column = keyColumn(keys);
        if (column >= 0) {
            if (!repeatsHeldKey(keys))
                actions.column(column);
            return true;
        }
    }
    // Whatever the platform's theme makes of Return and Enter: GNOME's has them open the list and
    // press the check box and the level buttons, as Space does.
    if (pressesButton(keys)) {
        QAbstractButton *pressed = actions.ok ? actions.ok : qobject_cast<QPushButton *>(widget);
        if (pressed) {
            if (!repeatsHeldKey(keys))
                pressed->click();
            return true;
        }
    }
    // A control clicks as the key comes up, once: its repeats would push it down again.
    return pushesButtonDown(keys) && repeatsHeldKey(keys);
}
