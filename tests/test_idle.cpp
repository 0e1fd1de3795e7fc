// A window left alone does nothing: no timer of the program's runs while nobody plays, whatever
// was done before. The only timer is the About box's, and only while its pictures bounce.

#include <memory>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSet>
#include <QTest>

#include "support/windowhelpers.h"
#include "ui/aboutbox.h"

namespace {

// Every timer registered for the application or any object of its windows, as "name: interval".
// A dialog is a window of its own and a child of the main window: each object counts once.
QStringList runningTimers()
{
    QSet<QObject *> objects{qApp};
    for (QWidget *window : QApplication::topLevelWidgets()) {
        objects.insert(window);
        for (QObject *child : window->findChildren<QObject *>())
            objects.insert(child);
    }
    QStringList timers;
    for (QObject *object : objects)
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(object))
            timers.append(object->objectName() + QStringLiteral(": ") + QString::number(timer.interval) +
                          QStringLiteral(" ms"));
    return timers;
}

// A click on the About box's background, which starts or stops the bouncing.
void clickAbout(Form1 &window)
{
    QTest::mouseClick(aboutBox(window), Qt::LeftButton, {}, QPoint(5, 5));
}

enum class Before { nothing, aWonGame, optionsShown, aboutShown, aboutBouncedAndStopped };

} // namespace

Q_DECLARE_METATYPE(Before)

class IdleTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void noTimerRunsWhileNobodyPlays_data();
    void noTimerRunsWhileNobodyPlays();
    void onlyTheBouncingRunsATimer();
};

void IdleTest::noTimerRunsWhileNobodyPlays_data()
{
    QTest::addColumn<Before>("before");
    QTest::newRow("the window just opened") << Before::nothing;
    QTest::newRow("a game won with the mouse") << Before::aWonGame;
    QTest::newRow("the Options dialog shown") << Before::optionsShown;
    QTest::newRow("the About box shown, still") << Before::aboutShown;
    QTest::newRow("the About box bounced, then stopped") << Before::aboutBouncedAndStopped;
}

void IdleTest::noTimerRunsWhileNobodyPlays()
{
    QFETCH(Before, before);
    switch (before) {
    case Before::nothing:
        break;
    case Before::aWonGame:
        for (char column : {'a', 'b', 'a', 'b', 'a', 'b', 'a'})
            clickColumn(*window, column);
        QVERIFY(window->game().whowonShown);
        break;
    case Before::optionsShown:
        action(*window, "options")->trigger();
        break;
    case Before::aboutShown:
        action(*window, "about_")->trigger();
        break;
    case Before::aboutBouncedAndStopped:
        action(*window, "about_")->trigger();
        clickAbout(*window);
        QVERIFY(!runningTimers().isEmpty());
        clickAbout(*window);
        break;
    }
    // Whatever the toolkit queued up for the showing is handled before the look.
    QCoreApplication::processEvents();
    QCOMPARE(runningTimers(), QStringList());
}

// The look above sees timers: while the pictures bounce, Timer1 runs at its 5 ms.
void IdleTest::onlyTheBouncingRunsATimer()
{
    action(*window, "about_")->trigger();
    QVERIFY(aboutBox(*window));
    clickAbout(*window);
    QCOMPARE(runningTimers(), QStringList{QStringLiteral("Timer1: 5 ms")});
}

QTEST_MAIN(IdleTest)
#include "test_idle.moc"
