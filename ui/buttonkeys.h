#pragma once

#include <QKeyEvent>

// Return and Enter, the keypad's included, which press a button as Space does: the focused one in
// the main window, the default one in a dialog. With Ctrl, Alt or Shift held they press nothing.
inline bool pressesButton(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}
