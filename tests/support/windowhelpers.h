#pragma once

// The main window as window tests start it, finding its controls by name, as a player's clicks
// and keys reach them, and the fixed layouts' twips in pixels.

#include <memory>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls.h"
#include "ui/aboutbox.h"
#include "ui/imagecontrol.h"
#include "ui/layout.h"
#include "ui/mainwindow.h"
#include "ui/optionsdialog.h"

// A place, size or area given in twips, in pixels as the windows show it, at 15 twips per pixel.
// Worked out here field by field, apart from the windows' own conversion of a whole area.
inline QPoint pixels(QPoint twips)
{
    return {px(twips.x()), px(twips.y())};
}

inline QSize pixels(QSize twips)
{
    return {px(twips.width()), px(twips.height())};
}

inline QRect pixels(QRect twips)
{
    return {pixels(twips.topLeft()), pixels(twips.size())};
}

// Shows a window and waits until it is on the screen.
inline void showOnScreen(QWidget &shown)
{
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
}

// Gives a shown window the keyboard, and waits until the platform has given it.
inline void activate(QWidget &shown)
{
    shown.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), shown.windowHandle());
}

// Puts the keyboard's focus on a control of a shown window, as a player's click or Tab would, and
// waits until the control has it. A window manager need not give a new window the keyboard, and
// until its window is active a control holds the focus only within that window: so the window is
// made active first.
inline void giveFocus(QWidget &control)
{
    activate(*control.window());
    control.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &control);
}

// The main window as at start, shown and on the screen, with refused input counted in `beeps`
// rather than sounded. A test class derives from it after QObject and calls openWindow() from its
// init() and closeWindow() from its cleanup(); a failure in openWindow() fails init(), so the test
// function does not run.
class WindowFixture
{
protected:
    void openWindow(Form1::Clock clock = &Form1::secondsSinceMidnight)
    {
        window = std::make_unique<Form1>(std::move(clock));
        beeps = 0;
        window->setBeep([this] { ++beeps; });
        showOnScreen(*window);
    }

    // For tests of the keyboard focus: the window takes the keys.
    void activateWindow()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The window and its dialogs go, and whatever they left to be deleted later.
    void closeWindow()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<Form1> window;
    int beeps = 0;
};

// The cell of the named column ('a' to 'g') at the row (0 at the top).
inline ImageControl *cell(const Form1 &window, char column, int row)
{
    return cellOf<ImageControl>(window, column, row);
}

inline ImageControl *image(const Form1 &window, const char *name)
{
    return named<ImageControl>(window, name);
}

inline QAction *action(const Form1 &window, const char *name)
{
    return named<QAction>(window, name);
}

// The About box the window opened, while it lasts.
inline Form2 *aboutBox(const Form1 &window)
{
    return window.findChild<Form2 *>(QStringLiteral("Form2"));
}

// Whether the control shows the very picture held by the store.
inline bool shows(const Form1 &window, const ImageControl *control, const char *store)
{
    return control->picture().cacheKey() == image(window, store)->picture().cacheKey();
}

inline void clickColumn(Form1 &window, char column, int row = 0)
{
    QTest::mouseClick(cell(window, column, row), Qt::LeftButton);
}

// The keys that press the focused command button as Space does, Return and the keypad's Enter, as
// rows of the columns `key` and `modifiers`.
inline void addReturnAndEnterRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// One-player mode at Difficult, where the computer's replies follow from the position alone.
inline void playDifficult(Form1 &window)
{
    window.findChild<QPushButton *>(QStringLiteral("player1or2"))->click();
    window.optionsDialog()->findChild<QRadioButton *>(QStringLiteral("difficult"))->click();
}
