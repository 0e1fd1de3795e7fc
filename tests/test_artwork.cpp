// The pictures in ui/art that the windows load: their sizes and colour limits, the colours the
// board's look rests on, the frame's mitres, the icon's six images, and that the artwork tool
// reproduces the files exactly.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

struct ArtPicture {
    const char *name;
    QSize size; // at 1x; NAME@2x.png is twice as large
};

constexpr std::array<ArtPicture, 11> pictures{{
    {"vacant", {48, 48}},
    {"yellow", {48, 48}},
    {"red", {48, 48}},
    {"yellowcounter", {32, 32}},
    {"redcounter", {32, 32}},
    {"bartop", {343, 8}},
    {"barbottom", {343, 8}},
    {"barleft", {8, 304}},
    {"barright", {8, 304}},
    {"dropline-32", {32, 32}},
    {"word", {32, 14}},
}};

// The icon as the desktop's icon theme takes it: one PNG per size, beside dropline-32.png and its
// @2x drawing.
constexpr std::array<int, 5> themeIconSizes{16, 48, 96, 128, 256};

QString themeIconFile(int size)
{
    return QStringLiteral("dropline-%1.png").arg(size);
}

QString fileName(const QString &name, int scale)
{
    return name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

QString artFile(const QString &file)
{
    return QStringLiteral(ART_DIR "/") + file;
}

QImage load(const QString &name, int scale)
{
    return QImage(artFile(fileName(name, scale)));
}

// The colour type in a PNG file's header: 2 truecolour, 3 palette, 6 truecolour with alpha.
int pngColourType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(26);
    if (head.size() < 26 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return -1;
    return static_cast<unsigned char>(head[25]);
}

QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Pictures compare equal when they show the same pixels, whatever their formats. Transparent
// pixels compare equal whatever colour they carry.
QImage shown(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(1);
    return result;
}

// The icon file's images by size and by the colour depth stored in the file, as Qt's reader
// gives them.
using IconImage = QPair<int, QString>;
QMap<IconImage, QImage> iconImages()
{
    QMap<IconImage, QImage> images;
    QImageReader reader(artFile(QStringLiteral("dropline.ico")));
    for (int index = 0; index < reader.imageCount(); ++index) {
        reader.jumpToImage(index);
        const QImage image = reader.read();
        if (!image.isNull())
            images.insert({image.width(), image.text(QStringLiteral("_q_icoOrigDepth"))},
                          image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

QStringList filesIn(const QString &path)
{
    return QDir(path).entryList(QDir::Files, QDir::Name);
}

} // namespace

class ArtworkTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureSizes_data();
    void pictureSizes();
    void sixteenColours_data();
    void sixteenColours();
    void wordIsTrueColour();
    void keyPixels_data();
    void keyPixels();
    void barsMakeOneFrame_data();
    void barsMakeOneFrame();
    void iconHoldsSixImages();
    void iconImagesAgree();
    void aboutPictureIsTheIcons();
    void themeIconsAreTheIcons_data();
    void themeIconsAreTheIcons();
    void largeThemeIconsArePaintedAtTheirSize_data();
    void largeThemeIconsArePaintedAtTheirSize();
    void toolReproducesTheArt();
};

void ArtworkTest::pictureSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const ArtPicture &picture : pictures)
        QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.size;
}

void ArtworkTest::pictureSizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(load(name, 1).size(), size);
    QCOMPARE(load(name, 2).size(), size * 2);
}

void ArtworkTest::sixteenColours_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"vacant", "yellow", "red", "yellowcounter", "redcounter"})
        for (const int scale : {1, 2})
            QTest::addRow("%s", qPrintable(fileName(QLatin1String(name), scale)))
                << fileName(QLatin1String(name), scale);
}

// Cells and counters are palettized with at most sixteen colours; the counters' ground is wholly
// transparent, with no half-covered pixels to fringe the indicator.
void ArtworkTest::sixteenColours()
{
    QFETCH(QString, name);
    QCOMPARE(pngColourType(artFile(name)), 3);
    const QImage image(artFile(name));
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY2(image.colorCount() <= 16, qPrintable(QString::number(image.colorCount())));
    int opaque = 0;
    for (const QRgb colour : coloursOf(image)) {
        QVERIFY2(qAlpha(colour) == 0 || qAlpha(colour) == 255, qPrintable(QString::number(colour, 16)));
        opaque += qAlpha(colour) == 255;
    }
    QVERIFY(opaque <= 16);
}

void ArtworkTest::wordIsTrueColour()
{
    for (const int scale : {1, 2}) {
        QCOMPARE(pngColourType(artFile(fileName(QStringLiteral("word"), scale))), 2);
        const QImage word = load(QStringLiteral("word"), scale);
        QVERIFY(!word.hasAlphaChannel());
        QCOMPARE(coloursOf(word), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(0xba, 0xba, 0xba)}));
    }
}

void ArtworkTest::keyPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("point"); // at 1x; the @2x picture is checked over the same area
    QTest::addColumn<QColor>("colour");

    const QColor black(qRgb(0, 0, 0)), blue(qRgb(0, 0, 0xff)), cyan(qRgb(0, 0xff, 0xff)), navy(qRgb(0, 0, 0x80)),
        red(qRgb(0xff, 0, 0)), yellow(qRgb(0xff, 0xff, 0)), clear(Qt::transparent);
    QTest::newRow("vacant fills its corner") << "vacant" << QPoint(0, 0) << blue;
    QTest::newRow("vacant fills the opposite corner") << "vacant" << QPoint(47, 47) << blue;
    QTest::newRow("vacant leaves blue around the hole") << "vacant" << QPoint(2, 24) << blue;
    QTest::newRow("vacant has a hole") << "vacant" << QPoint(24, 24) << black;
    QTest::newRow("yellow fills its corner") << "yellow" << QPoint(47, 0) << blue;
    QTest::newRow("yellow has a yellow counter") << "yellow" << QPoint(24, 24) << yellow;
    QTest::newRow("yellow's counter is outlined") << "yellow" << QPoint(24, 4) << black;
    QTest::newRow("red fills its corner") << "red" << QPoint(0, 47) << blue;
    QTest::newRow("red has a red counter") << "red" << QPoint(24, 24) << red;
    QTest::newRow("red's counter is outlined") << "red" << QPoint(43, 24) << black;
    QTest::newRow("yellowcounter stands alone") << "yellowcounter" << QPoint(0, 0) << clear;
    QTest::newRow("yellowcounter is yellow") << "yellowcounter" << QPoint(16, 16) << yellow;
    QTest::newRow("redcounter stands alone") << "redcounter" << QPoint(31, 31) << clear;
    QTest::newRow("redcounter is red") << "redcounter" << QPoint(16, 16) << red;

    // Bars, outer edge first: black line, outer band, blue band, black line.
    QTest::newRow("bartop outer line") << "bartop" << QPoint(100, 0) << black;
    QTest::newRow("bartop lit band") << "bartop" << QPoint(100, 2) << cyan;
    QTest::newRow("bartop blue band") << "bartop" << QPoint(100, 5) << blue;
    QTest::newRow("bartop inner line") << "bartop" << QPoint(100, 7) << black;
    QTest::newRow("barbottom outer line") << "barbottom" << QPoint(100, 7) << black;
    QTest::newRow("barbottom shaded band") << "barbottom" << QPoint(100, 5) << navy;
    QTest::newRow("barbottom blue band") << "barbottom" << QPoint(100, 2) << blue;
    QTest::newRow("barbottom inner line") << "barbottom" << QPoint(100, 0) << black;
    QTest::newRow("barleft outer line") << "barleft" << QPoint(0, 150) << black;
    QTest::newRow("barleft lit band") << "barleft" << QPoint(2, 150) << cyan;
    QTest::newRow("barleft blue band") << "barleft" << QPoint(5, 150) << blue;
    QTest::newRow("barleft inner line") << "barleft" << QPoint(7, 150) << black;
    QTest::newRow("barright outer line") << "barright" << QPoint(7, 150) << black;
    QTest::newRow("barright shaded band") << "barright" << QPoint(5, 150) << navy;
    QTest::newRow("barright blue band") << "barright" << QPoint(2, 150) << blue;
    QTest::newRow("barright inner line") << "barright" << QPoint(0, 150) << black;
    // The two corners where a lit side meets a shaded one are cut along the diagonal.
    QTest::newRow("bottom left mitre, left side") << "barleft" << QPoint(1, 301) << cyan;
    QTest::newRow("bottom left mitre, bottom side") << "barleft" << QPoint(2, 302) << navy;
    QTest::newRow("top right mitre, top side") << "barright" << QPoint(5, 1) << cyan;
    QTest::newRow("top right mitre, right side") << "barright" << QPoint(6, 2) << navy;

    QTest::newRow("word ground") << "word" << QPoint(0, 0) << QColor(qRgb(0xba, 0xba, 0xba));
    QTest::newRow("word ink, the stem of the f") << "word" << QPoint(6, 8) << black;
}

void ArtworkTest::keyPixels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    for (const int scale : {1, 2}) {
        const QImage image = load(name, scale);
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
                const QColor found = image.pixelColor(point * scale + QPoint(dx, dy));
                if (colour.alpha() == 0)
                    QCOMPARE(found.alpha(), 0);
                else
                    QCOMPARE(found, colour);
            }
    }
}

void ArtworkTest::barsMakeOneFrame_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

// Placed as in the window, the bars close round the cells (x 72 to 407, y 72 to 359) with no gap
// and no overlap into them, and where the top and bottom bars run under the right bar they hold
// the same pixels, so the frame looks the same whichever bar lies in front.
void ArtworkTest::barsMakeOneFrame()
{
    QFETCH(int, scale);
    struct Placed {
        const char *name;
        QPoint at;
    };
    const std::array<Placed, 4> bars{
        {{"bartop", {72, 64}}, {"barbottom", {72, 360}}, {"barleft", {64, 64}}, {"barright", {408, 64}}}};
    auto frame = [&](const std::array<int, 4> &order) {
        QImage canvas(480 * scale, 432 * scale, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        for (const int bar : order)
            painter.drawImage(bars[bar].at * scale, shown(load(QLatin1String(bars[bar].name), scale)));
        painter.end();
        return canvas;
    };
    const QImage sidesInFront = frame({0, 1, 2, 3});
    QCOMPARE(frame({2, 3, 0, 1}), sidesInFront);

    const QRect outer(QPoint(64, 64) * scale, QSize(352, 304) * scale);
    const QRect cells(QPoint(72, 72) * scale, QSize(336, 288) * scale);
    for (int y = 0; y < sidesInFront.height(); ++y)
        for (int x = 0; x < sidesInFront.width(); ++x) {
            const bool inFrame = outer.contains(x, y) && !cells.contains(x, y);
            if (qAlpha(sidesInFront.pixel(x, y)) != (inFrame ? 255 : 0))
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1, %2 %3").arg(x).arg(y).arg(inFrame ? "left bare" : "covered")));
        }
}

void ArtworkTest::iconHoldsSixImages()
{
    QImageReader reader(artFile(QStringLiteral("dropline.ico")));
    QCOMPARE(reader.imageCount(), 6);
    const QMap<IconImage, QImage> images = iconImages();
    const QList<IconImage> expected{{16, "4"}, {16, "8"}, {32, "4"}, {32, "8"}, {48, "4"}, {48, "8"}};
    QCOMPARE(images.keys(), expected);

    // Each a tilted board on a transparent ground, with counters of both colours on it.
    for (const QImage &image : images) {
        QCOMPARE(image.width(), image.height());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        const QSet<QRgb> colours = coloursOf(image);
        QVERIFY(colours.contains(qRgb(0, 0, 0xff)));
        QVERIFY(colours.contains(qRgb(0xff, 0, 0)));
        QVERIFY(colours.contains(qRgb(0xff, 0xff, 0)));
    }
}

// Both images of a size show one picture: the same outline, and the same pixel wherever the
// 256-colour image shows black, blue, red or yellow, which sixteen colours hold too. A bitmap
// stored the wrong way up or with its pixels misplaced breaks this.
void ArtworkTest::iconImagesAgree()
{
    const QMap<IconImage, QImage> images = iconImages();
    const QSet<QRgb> pure{qRgb(0, 0, 0), qRgb(0, 0, 0xff), qRgb(0xff, 0, 0), qRgb(0xff, 0xff, 0)};
    for (const int size : {16, 32, 48}) {
        const QImage sixteen = images.value({size, "4"}), full = images.value({size, "8"});
        QVERIFY(!sixteen.isNull() && !full.isNull());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = sixteen.pixel(x, y), b = full.pixel(x, y);
                const QString where = QStringLiteral("%1 pixels, at %2, %3").arg(size).arg(x).arg(y);
                QVERIFY2((qAlpha(a) == 0) == (qAlpha(b) == 0), qPrintable(where));
                if (qAlpha(b) != 0 && pure.contains(b))
                    QVERIFY2(a == b, qPrintable(where));
            }
    }
}

void ArtworkTest::aboutPictureIsTheIcons()
{
    const QImage icon = iconImages().value({32, "8"});
    QVERIFY(!icon.isNull());
    QCOMPARE(shown(load(QStringLiteral("dropline-32"), 1)), shown(icon));
}

void ArtworkTest::themeIconsAreTheIcons_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("48") << 48;
}

// At the sizes the icon file holds, the theme shows the very same 256-colour image.
void ArtworkTest::themeIconsAreTheIcons()
{
    QFETCH(int, size);
    const QImage icon = iconImages().value({size, "8"});
    QVERIFY(!icon.isNull());
    QCOMPARE(shown(QImage(artFile(themeIconFile(size)))), shown(icon));
}

void ArtworkTest::largeThemeIconsArePaintedAtTheirSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::newRow("64") << fileName(QStringLiteral("dropline-32"), 2) << 64;
    QTest::newRow("96") << themeIconFile(96) << 96;
    QTest::newRow("128") << themeIconFile(128) << 128;
    QTest::newRow("256") << themeIconFile(256) << 256;
}

// The larger sizes show the same board, painted afresh: a picture enlarged from a smaller one would
// be made of whole 2 x 2 blocks of one colour, and its one-pixel outline would be two pixels wide.
void ArtworkTest::largeThemeIconsArePaintedAtTheirSize()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    const QImage image = QImage(artFile(file)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    const QSet<QRgb> colours = coloursOf(image);
    for (const QRgb colour : {qRgb(0, 0, 0), qRgb(0, 0, 0xff), qRgb(0xff, 0, 0), qRgb(0xff, 0xff, 0)})
        QVERIFY2(colours.contains(colour), qPrintable(QString::number(colour, 16)));

    int splitBlocks = 0;
    for (int y = 0; y < size; y += 2)
        for (int x = 0; x < size; x += 2) {
            const QRgb corner = image.pixel(x, y);
            splitBlocks += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                           image.pixel(x + 1, y + 1) != corner;
        }
    QVERIFY2(splitBlocks > size / 2, qPrintable(QString::number(splitBlocks)));

    // Along the middle row, some run of outline black between two non-black pixels is one pixel long.
    const int y = size / 2;
    bool thinOutline = false;
    for (int x = 1; x + 1 < size; ++x)
        thinOutline = thinOutline || (image.pixel(x, y) == qRgb(0, 0, 0) && image.pixel(x - 1, y) != qRgb(0, 0, 0) &&
                                      image.pixel(x + 1, y) != qRgb(0, 0, 0));
    QVERIFY(thinOutline);
}

// The tool writes every file in ui/art and nothing else, the same bytes at every run, and what
// it writes now is what ui/art holds.
void ArtworkTest::toolReproducesTheArt()
{
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    for (const QTemporaryDir *folder : {&first, &second})
        QCOMPARE(QProcess::execute(QStringLiteral(DROPLINE_ARTWORK), {folder->path()}), 0);

    QStringList expected{QStringLiteral("dropline.ico")};
    for (const ArtPicture &picture : pictures)
        expected << fileName(QLatin1String(picture.name), 1) << fileName(QLatin1String(picture.name), 2);
    for (const int size : themeIconSizes)
        expected << themeIconFile(size);
    expected.sort();
    QCOMPARE(filesIn(first.path()), expected);
    QCOMPARE(filesIn(QStringLiteral(ART_DIR)), expected);

    auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const QString &file : expected) {
        const QByteArray written = bytes(first.filePath(file));
        QVERIFY2(!written.isEmpty(), qPrintable(file));
        QVERIFY2(written == bytes(second.filePath(file)), qPrintable(file + " differs between runs"));
        // Pictures are compared as pixels, so another build of the PNG compressor does not matter.
        if (file.endsWith(QLatin1String(".png")))
            QVERIFY2(shown(QImage(first.filePath(file))) == shown(QImage(artFile(file))),
                     qPrintable(file + " is out of date"));
        else
            QVERIFY2(written == bytes(artFile(file)), qPrintable(file + " is out of date"));
    }
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "test_artwork.moc"
