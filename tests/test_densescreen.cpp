// The main window on a screen of twice the usual density (CTest runs this with the screen scaled
// by two): the board, the frame bars, the turn indicator and the icon come from pictures drawn at
// twice the size and reach the screen pixel for pixel, with edges as crisp as the drawing's.

#include <memory>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "support/windowhelpers.h"
#include "ui/layout.h"

namespace {

constexpr qreal ratio = 2.0;
constexpr QRgb windowBack = 0xff00c0c0; // the window's colour at start, behind the indicator

// A drawn line of pixels, one letter a pixel.
QRgb colourOf(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'k':
        return 0xff000000;
    case 'b':
        return 0xff0000ff;
    case 'n':
        return 0xff000080;
    case 'c':
        return 0xff00ffff;
    case 'y':
        return 0xffffff00;
    case 'r':
        return 0xffff0000;
    case 'g':
        return windowBack;
    }
    qFatal("no colour is drawn as %c", letter.toLatin1());
}

QChar letterOf(QRgb colour)
{
    for (QChar letter : QStringLiteral("kbncyrg"))
        if (colourOf(letter) == (colour | 0xff000000))
            return letter;
    return QLatin1Char('?');
}

// The picture as a window should show it: drawn at twice the size, over the window's colour where
// it is transparent.
QImage intended(const QString &picture, QRgb back = windowBack)
{
    QImage drawn(QStringLiteral(":/art/") + picture + QStringLiteral("@2x.png"));
    drawn.setDevicePixelRatio(1.0); // painted pixel for pixel; the ratio is the result's
    QImage shown(drawn.size(), QImage::Format_RGB32);
    shown.fill(back);
    QPainter painter(&shown);
    painter.drawImage(0, 0, drawn);
    painter.end();
    shown.setDevicePixelRatio(ratio);
    return shown;
}

} // namespace

class DenseScreenTest : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { closeWindow(); }

    void edgesAreCrisp_data();
    void edgesAreCrisp();
    void iconIsDrawnAtTwiceTheSize_data();
    void iconIsDrawnAtTwiceTheSize();
    void aboutBoxIconIsDrawnAtTwiceTheSize();

private:
    // What the window shows of the control, in the screen's pixels.
    QImage shown(const QWidget *control) const;
};

void DenseScreenTest::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), ratio);
}

// The restored window: the test screen is too small for the maximized layout, and the restored one
// fits on it whole, the indicator and the right bar included.
void DenseScreenTest::init()
{
    openWindow();
    window->setBeep([] { QFAIL("no move in these tests is refused"); });
    window->showNormal();
    QTRY_COMPARE(window->centralWidget()->size(), QSize(px(7920), px(4815)));
}

QImage DenseScreenTest::shown(const QWidget *control) const
{
    const QPixmap grabbed = window->grab();
    [&] { QCOMPARE(grabbed.devicePixelRatio(), ratio); }();
    const QRect place(control->mapTo(window.get(), QPoint(0, 0)) * ratio, control->size() * ratio);
    return grabbed.toImage().copy(place).convertToFormat(QImage::Format_RGB32);
}

// A line across an edge, read from the window in the screen's pixels from `start` in `step`s, one
// letter a pixel: a picture scaled up smoothly from the ordinary one blurs the edge into colours
// between its two sides. Scaled up without blending it keeps such lines, but then differs from the
// drawing at twice the size along every curve, so the whole picture is compared too.
void DenseScreenTest::edgesAreCrisp_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("control"); // a cell as its column's name and row, "a5"
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QString>("line");
    const QPoint right(1, 0), left(-1, 0), down(0, 1);
    QTest::newRow("empty cell, hole's left edge") << ""
                                                  << "a0"
                                                  << "vacant" << QPoint(0, 48) << right << "bbbbbbbbkkkkkkkk";
    QTest::newRow("empty cell, hole's right edge") << ""
                                                   << "d3"
                                                   << "vacant" << QPoint(95, 48) << left << "bbbbbbbbkkkkkkkk";
    QTest::newRow("empty cell, hole's top edge") << ""
                                                 << "g5"
                                                 << "vacant" << QPoint(48, 0) << down << "bbbbbbbbkkkkkkkk";
    QTest::newRow("yellow counter's outline") << "1"
                                              << "a5"
                                              << "yellow" << QPoint(0, 48) << right << "bbbbbbbbkkkkyyyy";
    QTest::newRow("red counter's outline") << "12"
                                           << "b5"
                                           << "red" << QPoint(48, 0) << down << "bbbbbbbbkkkkrrrr";
    QTest::newRow("top bar") << ""
                             << "Image1"
                             << "bartop" << QPoint(200, 0) << down << "kkccccccbbbbbbkk";
    QTest::newRow("left bar") << ""
                              << "Image2"
                              << "barleft" << QPoint(0, 300) << right << "kkccccccbbbbbbkk";
    QTest::newRow("bottom bar") << ""
                                << "Image3"
                                << "barbottom" << QPoint(200, 0) << down << "kkbbbbbbnnnnnnkk";
    QTest::newRow("right bar") << ""
                               << "Image4"
                               << "barright" << QPoint(0, 300) << right << "kkbbbbbbnnnnnnkk";
    QTest::newRow("yellow indicator") << ""
                                      << "current"
                                      << "yellowcounter" << QPoint(0, 32) << right << "ggkkkyyyyy";
    QTest::newRow("red indicator") << "1"
                                   << "current"
                                   << "redcounter" << QPoint(32, 63) << QPoint(0, -1) << "ggkkkrrrrr";
}

void DenseScreenTest::edgesAreCrisp()
{
    QFETCH(QString, moves);
    QFETCH(QString, control);
    QFETCH(QString, picture);
    QFETCH(QPoint, start);
    QFETCH(QPoint, step);
    QFETCH(QString, line);
    for (QChar key : moves)
        QTest::keyClick(window.get(), key.toLatin1());
    const bool isCell = control.size() == 2 && control[1].isDigit();
    QWidget *widget =
        isCell ? cell(*window, control[0].toLatin1(), control[1].digitValue()) : window->findChild<QWidget *>(control);
    QVERIFY(widget);

    const QImage area = shown(widget);
    QString read;
    for (int pixel = 0; pixel < line.size(); ++pixel)
        read += letterOf(area.pixel(start + step * pixel));
    QCOMPARE(read, line);
    // And all of it, pixel for pixel.
    QCOMPARE(area, intended(picture));
}

// The icon's images for the title bar and the task bar: each at twice its size, none scaled up.
void DenseScreenTest::iconIsDrawnAtTwiceTheSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("drawing"); // the picture drawn at twice the size; none for 16
    QTest::newRow("16") << 16 << QString();
    QTest::newRow("32") << 32 << QStringLiteral(":/art/dropline-32@2x.png");
    QTest::newRow("48") << 48 << QStringLiteral(":/art/dropline-96.png");
}

void DenseScreenTest::iconIsDrawnAtTwiceTheSize()
{
    QFETCH(int, size);
    QFETCH(QString, drawing);
    const QPixmap picture = window->windowIcon().pixmap(QSize(size, size), ratio);
    QCOMPARE(picture.size(), QSize(size, size) * ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    if (!drawing.isEmpty()) {
        QImage expected = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

void DenseScreenTest::aboutBoxIconIsDrawnAtTwiceTheSize()
{
    action(*window, "about_")->trigger();
    QWidget *box = window->findChild<QWidget *>("Form2");
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QWidget *icon = box->findChild<QWidget *>("Image1");
    QVERIFY(icon);
    const QImage grabbed = icon->grab().toImage();
    QCOMPARE(grabbed.devicePixelRatio(), ratio);
    QCOMPARE(grabbed.convertToFormat(QImage::Format_RGB32),
             intended(QStringLiteral("dropline-32"), box->palette().color(QPalette::Window).rgb()));
}

QTEST_MAIN(DenseScreenTest)
#include "test_densescreen.moc"
