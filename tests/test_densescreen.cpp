// The main window on dense screens (CTest runs this with the screen scaled by 1.25, 1.5 and 2): the
// board, the frame bars, the turn indicator and the icons come from the pictures drawn at twice the
// size, brought down to the screen's density, never from the ordinary ones scaled up. At a scale of
// 2 they reach the screen pixel for pixel.

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "support/windowhelpers.h"
#include "ui/layout.h"

namespace {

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

qreal screenRatio()
{
    return qApp->devicePixelRatio();
}

// A picture at the given density over the window's colour, as it shows where the picture is
// transparent.
QImage overBack(QImage picture, QRgb back, qreal ratio)
{
    picture.setDevicePixelRatio(1.0); // laid on pixel for pixel
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(back);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    painter.end();
    shown.setDevicePixelRatio(ratio);
    return shown;
}

// The picture as a window should paint it: the drawing at twice the size, over the window's colour
// where it is transparent.
QImage intended(const QString &picture, QRgb back = windowBack)
{
    return overBack(QImage(QStringLiteral(":/art/") + picture + QStringLiteral("@2x.png")), back, 2.0);
}

// A line of letters as the runs of one letter it is made of: "kkccbbbk" is "kcbk".
QString runs(const QString &line)
{
    static const QRegularExpression repeats(QStringLiteral("(.)\\1+"));
    return QString(line).replace(repeats, QStringLiteral("\\1"));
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
    void iconIsNeverScaledUp_data();
    void iconIsNeverScaledUp();
    void aboutBoxIconIsTheDrawingAtTwiceTheSize();

private:
    // What the control shows on this screen, in the screen's pixels.
    static QImage shown(QWidget *control, QRgb back = windowBack);
    // What the control paints, taken at twice the usual density whatever the screen's: the drawing
    // at twice the size pixel for pixel, if that is the picture the control holds on this screen.
    static QImage paintedAtTwiceTheSize(QWidget *control, QRgb back = windowBack);
};

void DenseScreenTest::initTestCase()
{
    QVERIFY2(screenRatio() > 1.0, "these checks are for a dense screen: run them with QT_SCALE_FACTOR above 1");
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

// The control is drawn alone, so that at any ratio its picture starts on a whole pixel of the
// screen, as the drawing does; over the window's colour, as it stands on the window.
QImage DenseScreenTest::shown(QWidget *control, QRgb back)
{
    const QPixmap grabbed = control->grab();
    [&] { QCOMPARE(grabbed.devicePixelRatio(), screenRatio()); }();
    return overBack(grabbed.toImage(), back, screenRatio());
}

QImage DenseScreenTest::paintedAtTwiceTheSize(QWidget *control, QRgb back)
{
    QImage painted(control->size() * 2, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(2.0);
    painted.fill(Qt::transparent);
    control->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    return overBack(painted, back, 2.0);
}

// clang-format off
// A line across an edge, read from the control in the screen's pixels in `step`s, one letter a
// pixel: a picture scaled up smoothly from the ordinary one blurs the edge into colours between its
// two sides. The line is given as the drawing at twice the size holds it, from `start`: at a ratio
// of 2 the screen shows it so; at a lower one, over fewer pixels, with the same colours in the same
// order and none between them. Scaled up without blending, the ordinary picture keeps such lines,
// but then differs from the drawing at twice the size along every curve, so the whole picture is
// compared too.
void DenseScreenTest::edgesAreCrisp_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("control"); // a cell as its column's name and row, "a5"
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("start"); // in the drawing's pixels
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QString>("line"); // in the drawing's pixels
    const QPoint right(1, 0), left(-1, 0), down(0, 1);
    QTest::newRow("empty cell, hole's left edge")
        << "" << "a0" << "vacant" << QPoint(0, 48) << right << "bbbbbbbbkkkkkkkk";
    QTest::newRow("empty cell, hole's right edge")
        << "" << "d3" << "vacant" << QPoint(95, 48) << left << "bbbbbbbbkkkkkkkk";
    QTest::newRow("empty cell, hole's top edge")
        << "" << "g5" << "vacant" << QPoint(48, 0) << down << "bbbbbbbbkkkkkkkk";
    QTest::newRow("yellow counter's outline")
        << "1" << "a5" << "yellow" << QPoint(0, 48) << right << "bbbbbbbbkkkkyyyy";
    QTest::newRow("red counter's outline") << "12" << "b5" << "red" << QPoint(48, 0) << down << "bbbbbbbbkkkkrrrr";
    QTest::newRow("top bar") << "" << "Image1" << "bartop" << QPoint(200, 0) << down << "kkccccccbbbbbbkk";
    QTest::newRow("left bar") << "" << "Image2" << "barleft" << QPoint(0, 300) << right << "kkccccccbbbbbbkk";
    QTest::newRow("bottom bar") << "" << "Image3" << "barbottom" << QPoint(200, 0) << down << "kkbbbbbbnnnnnnkk";
    QTest::newRow("right bar") << "" << "Image4" << "barright" << QPoint(0, 300) << right << "kkbbbbbbnnnnnnkk";
    QTest::newRow("yellow indicator") << "" << "current" << "yellowcounter" << QPoint(0, 32) << right << "ggkkkyyyyy";
    QTest::newRow("red indicator")
        << "1" << "current" << "redcounter" << QPoint(32, 63) << QPoint(0, -1) << "ggkkkrrrrr";
}
// clang-format on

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
    const qreal scale = screenRatio() / 2.0; // from the drawing's pixels to the screen's
    const QPoint from(int(start.x() * scale), int(start.y() * scale));
    QString read;
    for (int pixel = 0; pixel < qRound(line.size() * scale); ++pixel)
        read += letterOf(area.pixel(from + step * pixel));
    if (screenRatio() == 2.0)
        QCOMPARE(read, line);
    else
        QCOMPARE(runs(read), runs(line));
    // And all of it, from the drawing at twice the size: on the screen pixel for pixel at a ratio of
    // 2, and at any ratio as the control paints it.
    if (screenRatio() == 2.0)
        QCOMPARE(area, intended(picture));
    QCOMPARE(paintedAtTwiceTheSize(widget), intended(picture));
}

// clang-format off
// The icon's images for the title bar and the task bar: each with all the pixels the screen gives
// it, none scaled up. The icon never scales a drawing up, so an image that has them was brought down
// from a drawing at least as large. At a ratio of 2, the images are the drawings at twice the size.
void DenseScreenTest::iconIsNeverScaledUp_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("drawing"); // the picture drawn at twice the size; none for 16
    QTest::newRow("16") << 16 << QString();
    QTest::newRow("32") << 32 << QStringLiteral(":/art/dropline-32@2x.png");
    QTest::newRow("48") << 48 << QStringLiteral(":/art/dropline-96.png");
}
// clang-format on

void DenseScreenTest::iconIsNeverScaledUp()
{
    QFETCH(int, size);
    QFETCH(QString, drawing);
    const qreal ratio = screenRatio();
    const QPixmap picture = window->windowIcon().pixmap(QSize(size, size), ratio);
    QCOMPARE(picture.size(), QSize(size, size) * ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    if (ratio == 2.0 && !drawing.isEmpty()) {
        QImage expected = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

// The label holds the drawing at twice the size and brings it to the screen's density itself.
void DenseScreenTest::aboutBoxIconIsTheDrawingAtTwiceTheSize()
{
    action(*window, "about_")->trigger();
    QWidget *box = window->findChild<QWidget *>("Form2");
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    auto *icon = box->findChild<QLabel *>("Image1");
    QVERIFY(icon);
    const QRgb back = box->palette().color(QPalette::Window).rgb();
    QCOMPARE(overBack(icon->pixmap().toImage(), back, icon->pixmap().devicePixelRatio()),
             intended(QStringLiteral("dropline-32"), back));
    if (screenRatio() == 2.0)
        QCOMPARE(shown(icon, back), intended(QStringLiteral("dropline-32"), back));
}

QTEST_MAIN(DenseScreenTest)
#include "test_densescreen.moc"
