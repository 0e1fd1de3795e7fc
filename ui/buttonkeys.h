#pragma once

#include <QKeyEvent>

// Return and Enter, the keypad's included, which press a button as Space does: the focused one in
// the main window, the default one in a dialog. With Ctrl, Alt or Shift held they press nothing.
inline bool pressesButton(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

// Space and Select, which press a button down as they go down and click it as they come up.
inline bool pushesButtonDown(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
}
