// The About box: its make-up, the gap in the request's first line, the bouncing pictures driven
// tick by tick, and its life as the main window opens and closes it.

#include <array>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "contact.h"
#include "support/systemfont.h"
#include "support/windowhelpers.h"
#include "ui/aboutbox.h"
#include "ui/dialogcentring.h"
#include "ui/layout.h"
#include "ui/optionsdialog.h"

namespace {

QTimer *timer(const Form2 &box)
{
    return box.findChild<QTimer *>(QStringLiteral("Timer1"));
}
QPushButton *okButton(const QWidget &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("Command1"));
}

// One event of Timer1, as the platform delivers it while the timer runs.
void tick(Form2 &box)
{
    QTimer *timer1 = timer(box);
    QVERIFY(timer1->isActive());
    QTimerEvent event(timer1->timerId());
    QCoreApplication::sendEvent(timer1, &event);
}

// The tops of the two pictures in pixels, as shown at 15 twips per pixel.
QPoint tops(const Form2 &box)
{
    return {named<QLabel>(box, "Image1")->y(), named<QLabel>(box, "Image2")->y()};
}
QPoint topsInTwips(int image1, int image2)
{
    return {px(image1), px(image2)};
}
const QPoint resting = topsInTwips(480, 240);

void click(QWidget *widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

void openAbout(Form1 &window)
{
    action(window, "about_")->trigger();
}

// OK destroys the box once the event loop comes round.
void deleteClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// OK closed the box without starting the bouncing, and the box goes with the next pass of the
// event loop.
void verifyClosedByOk(const QPointer<Form2> &opened)
{
    QVERIFY(opened); // not yet destroyed: the toggle would have started the timer
    QVERIFY(!opened->isVisible());
    QVERIFY(!timer(*opened)->isActive());
    deleteClosed();
    QVERIFY(!opened);
}

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsStandAsDesigned_data();
    void controlsStandAsDesigned();
    void opensStillCentredAndFixed();
    void centresByTheOuterFrame_data();
    void centresByTheOuterFrame();
    void wordPictureRestsInTheFirstLineGap_data();
    void wordPictureRestsInTheFirstLineGap();
    void textsCarryTheContactDetails();
    void clicksToggleTheAnimation_data();
    void clicksToggleTheAnimation();
    void bothPicturesBounceThroughAWholeCycle();
    void stoppingInMidFlightPutsBothAtRest();
    void okClosesWithoutToggling();
    void okTakesReturnAndEnter_data();
    void okTakesReturnAndEnter();
    void reopenedBoxStartsStill();
    void oneBoxAtATime();
    void closingTheMainWindowClosesBothDialogs();

private:
    std::unique_ptr<Form2> box;
};

void AboutTest::init()
{
    box = std::make_unique<Form2>();
    box->setAttribute(Qt::WA_DeleteOnClose, false); // the fixture owns the box on its own
    showOnScreen(*box);
}

void AboutTest::cleanup()
{
    box.reset();
}

void AboutTest::controlsStandAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Label1") << "Label1" << QRect(1200, 240, 2895, 1815);
    QTest::newRow("Image2") << "Image2" << QRect(2745, 240, 480, 210);
    QTest::newRow("Image1") << "Image1" << QRect(360, 480, 480, 480);
    QTest::newRow("Label3") << "Label3" << QRect(1200, 2160, 2895, 615);
    QTest::newRow("Command1") << "Command1" << QRect(3000, 2880, 1215, 375);
}

void AboutTest::controlsStandAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *control = box->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), box.get());
    QCOMPARE(control->geometry(), pixels(twips));
}

void AboutTest::opensStillCentredAndFixed()
{
    QCOMPARE(box->windowTitle(), QStringLiteral("About Dropline"));
    QCOMPARE(box->size(), QSize(px(4665), px(3480)));
    QCOMPARE(box->minimumSize(), box->maximumSize());
    QVERIFY(!box->isModal());
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

    const QRect screen = box->screen()->geometry();
    const QRect outer = box->frameGeometry();
    QCOMPARE(outer.topLeft(), QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                     screen.y() + (screen.height() - outer.height()) / 2));

    QCOMPARE(timer(*box)->interval(), 5);
    QVERIFY(!timer(*box)->isActive());
    QCOMPARE(tops(*box), resting);
    QCOMPARE(named<QLabel>(*box, "Image1")->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    QCOMPARE(named<QLabel>(*box, "Image2")->pixmap().deviceIndependentSize(), QSizeF(32, 14));
}

// Where a dialog's frame goes so that the frame, title bar included, is centred: worked out with
// frames of known sizes, as window managers draw them.
void AboutTest::centresByTheOuterFrame_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame"); // left, top (the title bar), right, bottom
    QTest::addColumn<QPoint>("frameAt");
    QTest::newRow("About box, title bar of 20")
        << QRect(0, 0, 1920, 1080) << QSize(311, 232) << QMargins(1, 20, 1, 1) << QPoint(803, 413);
    QTest::newRow("Options dialog, resizable border")
        << QRect(0, 0, 1920, 1080) << QSize(242, 241) << QMargins(1, 20, 1, 5) << QPoint(838, 407);
    QTest::newRow("no frame at all") << QRect(0, 0, 1920, 1080) << QSize(311, 232) << QMargins() << QPoint(804, 424);
    QTest::newRow("a second screen right of the first")
        << QRect(1920, 0, 1280, 1024) << QSize(311, 232) << QMargins(4, 24, 4, 4) << QPoint(2400, 382);
}

void AboutTest::centresByTheOuterFrame()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, frameAt);
    QCOMPARE(centredFramePosition(screen, client, frame), frameAt);
}

void AboutTest::wordPictureRestsInTheFirstLineGap_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("system font") << 0.0;
    QTest::newRow("small system font") << 7.0;
    QTest::newRow("large system font") << 14.0;
}

// The word picture is drawn in front of the request and sits on a blank stretch of its first
// line: every character under the picture is a non-breaking blank, and the blank stretch ends
// within one blank of each edge of the picture. Whatever the system's font, the texts fit.
void AboutTest::wordPictureRestsInTheFirstLineGap()
{
    QFETCH(qreal, points);
    const SystemFont font(points);
    const Form2 box;
    QLabel *label1 = named<QLabel>(box, "Label1");
    QLabel *image2 = named<QLabel>(box, "Image2");
    QCOMPARE(box.childAt(image2->geometry().center()), image2);

    // Lay the text out as the label does: its font, its width, wrapping at word boundaries.
    const QString text = label1->text();
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), label1->font());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(label1->contentsRect().width());
    layout.endLayout();

    const int gapLeft = image2->x() - label1->x();
    const int gapRight = gapLeft + image2->width();
    const QChar blank(QChar::Nbsp);
    int start = -1;
    int end = -1;
    for (int i = first.textStart(); i < first.textStart() + first.textLength(); ++i) {
        const qreal left = first.cursorToX(i);
        const qreal right = first.cursorToX(i + 1);
        if (right > gapLeft && left < gapRight) {
            QVERIFY2(text[i] == blank, qPrintable(QStringLiteral("'%1' under the picture").arg(text[i])));
            start = start < 0 ? i : start;
            end = i + 1;
        }
    }
    QVERIFY2(end > 0, "the first line does not reach the picture");
    while (start > 0 && text[start - 1] == blank)
        --start;
    while (end < text.size() && text[end] == blank)
        ++end;
    const qreal blankWidth = QFontMetricsF(label1->font()).horizontalAdvance(blank);
    QVERIFY(first.cursorToX(start) <= gapLeft && first.cursorToX(start) > gapLeft - blankWidth);
    QVERIFY(first.cursorToX(end) >= gapRight && first.cursorToX(end) < gapRight + blankWidth);
    QVERIFY2(end < first.textStart() + first.textLength(), "the line breaks in the gap or right after it");
    QVERIFY(text.left(start).trimmed().size() > 0);

    // Both texts fit their labels, the address's last line included.
    for (const char *name : {"Label1", "Label3"}) {
        const QLabel *textLabel = named<QLabel>(box, name);
        const QRect needed =
            textLabel->fontMetrics().boundingRect(textLabel->contentsRect(), Qt::TextWordWrap, textLabel->text());
        QVERIFY2(needed.height() <= textLabel->height() && needed.width() <= textLabel->width(), name);
    }
}

void AboutTest::textsCarryTheContactDetails()
{
    const QString address = QString::fromUtf8(postalAddress);
    QVERIFY(named<QLabel>(*box, "Label1")->text().endsWith(address));
    QVERIFY(named<QLabel>(*box, "Label3")->text().contains(QString::fromUtf8(emailAddress)));
    for (const char *name : {"Label1", "Label3"})
        QCOMPARE(named<QLabel>(*box, name)->textFormat(), Qt::PlainText);
}

void AboutTest::clicksToggleTheAnimation_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("background") << QString();
    QTest::newRow("Label1") << "Label1";
    QTest::newRow("Label3") << "Label3";
    QTest::newRow("Image1") << "Image1";
    QTest::newRow("Image2") << "Image2";
}

void AboutTest::clicksToggleTheAnimation()
{
    QFETCH(QString, name);
    QWidget *target = name.isEmpty() ? box.get() : box->findChild<QWidget *>(name);
    const QPoint at = name.isEmpty() ? QPoint(5, 5) : QPoint();
    if (name.isEmpty())
        QVERIFY(!box->childAt(at));

    click(target, at);
    QVERIFY(timer(*box)->isActive());
    tick(*box);
    QCOMPARE(tops(*box), topsInTwips(440, 200));
    click(target, at);
    QVERIFY(!timer(*box)->isActive());
    QCOMPARE(tops(*box), resting);

    // A press that is released outside the box is no click.
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(box.get(), QPoint(-5, -5)));
    QVERIFY(!timer(*box)->isActive());
}

// From rest both pictures first rise by 40 twips a tick; the word picture turns at 0 and at its
// resting place, a cycle of 12 ticks, the icon at 0 and at its own, a cycle of 24.
void AboutTest::bothPicturesBounceThroughAWholeCycle()
{
    constexpr std::array<int, 24> image1{440, 400, 360, 320, 280, 240, 200, 160, 120, 80,  40,  0,
                                         40,  80,  120, 160, 200, 240, 280, 320, 360, 400, 440, 480};
    constexpr std::array<int, 12> image2{200, 160, 120, 80, 40, 0, 40, 80, 120, 160, 200, 240};

    click(named<QLabel>(*box, "Label1"));
    for (int n = 0; n < 48; ++n) {
        tick(*box);
        QCOMPARE(tops(*box), topsInTwips(image1[n % 24], image2[n % 12]));
    }
    QCOMPARE(named<QLabel>(*box, "Image1")->x(), px(360));
    QCOMPARE(named<QLabel>(*box, "Image2")->x(), px(2745));
}

void AboutTest::stoppingInMidFlightPutsBothAtRest()
{
    click(box.get(), {5, 5});
    for (int n = 0; n < 8; ++n)
        tick(*box);
    QCOMPARE(tops(*box), topsInTwips(160, 80)); // the word picture on its way down, the icon up
    click(box.get(), {5, 5});
    QVERIFY(!timer(*box)->isActive());
    QCOMPARE(tops(*box), resting);

    // Started again, both rise at once, although the word picture was last going down.
    click(box.get(), {5, 5});
    tick(*box);
    QCOMPARE(tops(*box), topsInTwips(440, 200));
}

void AboutTest::okClosesWithoutToggling()
{
    Form1 window;
    window.show();
    openAbout(window);
    QPointer<Form2> opened = aboutBox(window);
    QVERIFY(opened && opened->isVisible());

    click(okButton(*opened));
    verifyClosedByOk(opened);
}

void AboutTest::okTakesReturnAndEnter_data()
{
    addReturnAndEnterRows();
}

// OK has the focus when the box opens, and Return presses it as Space does.
void AboutTest::okTakesReturnAndEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Form1 window;
    window.show();
    openAbout(window);
    QPointer<Form2> opened = aboutBox(window);
    QVERIFY(opened);
    activate(*opened);
    QVERIFY(okButton(*opened)->hasFocus());
    QTest::keyClick(okButton(*opened), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    verifyClosedByOk(opened);
}

void AboutTest::reopenedBoxStartsStill()
{
    Form1 window;
    window.show();
    openAbout(window);
    Form2 *first = aboutBox(window);
    click(named<QLabel>(*first, "Label3"));
    for (int n = 0; n < 3; ++n)
        tick(*first);
    QCOMPARE(tops(*first), topsInTwips(360, 120));
    click(okButton(*first));
    deleteClosed();
    QVERIFY(!aboutBox(window));

    openAbout(window);
    Form2 *second = aboutBox(window);
    QVERIFY(second && second->isVisible());
    QVERIFY(!timer(*second)->isActive());
    QCOMPARE(tops(*second), resting);
    QCOMPARE(second->parentWidget(), &window);
}

void AboutTest::oneBoxAtATime()
{
    Form1 window;
    window.show();
    openAbout(window);
    openAbout(window);
    QCOMPARE(window.findChildren<Form2 *>().size(), 1);
    QVERIFY(aboutBox(window)->isVisible());

    // The main window stays usable while the box is open.
    clickColumn(window, 'd');
    QCOMPARE(window.game().board.at(3, 5), dropline::yellow);
}

void AboutTest::closingTheMainWindowClosesBothDialogs()
{
    Form1 window;
    window.show();
    openAbout(window);
    action(window, "options")->trigger();
    QPointer<Form2> about = aboutBox(window);
    QPointer<Form3> options = window.findChild<Form3 *>(QStringLiteral("Form3"));
    QVERIFY(about && about->isVisible());
    QVERIFY(options && options->isVisible());

    QVERIFY(window.close());
    QVERIFY(!options->isVisible());
    deleteClosed();
    QVERIFY(!about);
}

QTEST_MAIN(AboutTest)
#include "test_about.moc"
