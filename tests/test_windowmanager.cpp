// What only shows under a window manager, on a private X server with openbox: the dialogs centred
// by their outer frame, title bar included, and the restored main window's client area, below the
// menu bar, at its place on the screen. Skipped where Xvfb or openbox is not installed, unless every
// tool is expected.

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "support/desktoptest.h"
#include "support/windowhelpers.h"
#include "ui/layout.h"

class WindowManagerTest : public QObject, private WindowFixture
{
    Q_OBJECT

public:
    explicit WindowManagerTest(const PrivateDisplay &display) : display(display) {}

private slots:
    void initTestCase();
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void dialogsAreCentredByTheirFrame_data();
    void dialogsAreCentredByTheirFrame();
    void restoredClientAreaStandsAtItsPlace();

private:
    const PrivateDisplay &display;
};

void WindowManagerTest::initTestCase()
{
    DROPLINE_NEED_DISPLAY(display);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
}

// clang-format off
void WindowManagerTest::dialogsAreCentredByTheirFrame_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("client");
    QTest::newRow("About box") << "about_" << "Form2" << QSize(4665 / 15, 3480 / 15);
    QTest::newRow("Options dialog") << "options" << "Form3" << QSize(3630 / 15, 3615 / 15);
}
// clang-format on

void WindowManagerTest::dialogsAreCentredByTheirFrame()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QSize, client);
    action(*window, qPrintable(item))->trigger();
    auto *shown = window->findChild<QWidget *>(dialog);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->size(), client);
    // The window manager has framed it, with a title bar.
    QTRY_VERIFY(shown->frameGeometry().top() < shown->geometry().top() - 10);
    const QSize outer = shown->frameGeometry().size();
    QTRY_COMPARE(shown->frameGeometry().topLeft(), QPoint((1920 - outer.width()) / 2, (1080 - outer.height()) / 2));
}

void WindowManagerTest::restoredClientAreaStandsAtItsPlace()
{
    QTRY_VERIFY(window->isMaximized());
    window->showNormal();
    QTRY_COMPARE(window->centralWidget()->size(), QSize(7920 / 15, 4815 / 15));
    QTRY_COMPARE(window->centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(675 / 15, 1410 / 15));
    // The menu bar stands above it, and the frame's title bar above that.
    QCOMPARE(window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())), QPoint(675 / 15, 1410 / 15));
    QVERIFY(window->frameGeometry().top() < window->geometry().top());
}

int main(int argc, char **argv)
{
    return execOnPrivateDesktop<WindowManagerTest>(argc, argv, "1920x1080x24");
}

#include "test_windowmanager.moc"
