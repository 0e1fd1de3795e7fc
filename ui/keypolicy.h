#pragma once

#include <functional>

#include <QObject>

class QAbstractButton;
class QWidget;

// What the keys do in one window of the game, the same rules in every window:
// - a key held down acts once: its repeats work no access key, drop no counter, press no button
//   and choose no menu item, however the window system sends them;
// - an access key clicks its button at once, so that a key typed straight after it finds the state
//   the click leaves;
// - Return and Enter press a button as they go down: the window's OK from every control, or, in a
//   window without one, the focused button; with Ctrl, Alt or Shift held they press nothing;
// - Space and Select push the focused control down once, and it clicks as the key comes up;
// - where the window plays columns, the characters "1" to "7" play theirs, whichever control has
//   the focus, or none.
// Keys that only move the focus, such as Tab, and the arrows in a menu repeat as usual.
//
// Each window builds its own, with its actions, once its controls are made; the keys reach this
// before the controls.
class KeyPolicy final : public QObject
{
    Q_OBJECT

public:
    struct Actions {
        // The characters "1" to "7": the column each names, counted from 0. None where unset.
        std::function<void(int column)> column = nullptr;
        // The button that Return and Enter press from every control: a dialog's OK. Where unset they
        // press the focused button.
        QAbstractButton *ok = nullptr;
    };

    // Takes the keys of the window, of every control it holds now and of its menus.
    KeyPolicy(QWidget *window, Actions actions);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    Actions actions;
};
