#include "aboutbox.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "accessibility.h"
#include "artwork.h"
#include "contact.h"
#include "dialogplacement.h"
#include "fittingfont.h"
#include "gappedline.h"

namespace {

constexpr int label1Left = 1200;
constexpr int image1Left = 360;
constexpr int image2Left = 2745;
constexpr int image2Width = 480;

QLabel *textLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *pictureLabel(const char *name, const char *picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(artwork(picture));
    return label;
}

// The request's first line leaves a gap in which the word picture rests, so that the picture
// reads as a word of the sentence. The longest opening that fits left of the picture is taken.
QString request(const QFontMetricsF &metrics)
{
    const int gapLeft = px(image2Left) - px(label1Left);
    QString opening;
    for (const char *words : {"Dropline is great", "Dropline is"})
        if (metrics.horizontalAdvance(QLatin1String(words)) <= gapLeft) {
            opening = QLatin1String(words);
            break;
        }
    return gappedLine(metrics, opening, gapLeft, gapLeft + px(image2Width)) +
           QStringLiteral("to play and free to try. If you enjoy it, please send a small payment of your "
                          "choice to:\n\n") +
           QString::fromUtf8(postalAddress);
}

} // namespace

Form2::Form2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Dropline"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(px(4665), px(3480));

    Label1 = textLabel("Label1", this);
    setTwipsGeometry(Label1, label1Left, 240, 2895, 1815);
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0C0C0));
    Label1->setPalette(grey);
    Label1->setAutoFillBackground(true);

    // Made after Label1, so drawn in front of it.
    Image2 = pictureLabel("Image2", "word", this);
    Image2->resize(px(image2Width), px(210));

    Image1 = pictureLabel("Image1", "dropline-32", this);
    Image1->resize(px(480), px(480));

    Label3 = textLabel("Label3", this);
    setTwipsGeometry(Label3, label1Left, 2160, 2895, 615);
    shrinkFontToFit(this, [this] {
        writeTexts();
        for (const QLabel *label : {Label1, Label3})
            if (label->heightForWidth(label->width()) > label->height())
                return false;
        return true;
    });

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    setTwipsGeometry(Command1, 3000, 2880, 1215, 375);
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5);
    connect(Timer1, &QTimer::timeout, this, &Form2::tick);

    showPictures();
    centreOnScreen(this);
}

// Label1's first line is measured in the labels' font, so the texts are written again whenever
// the font changes.
void Form2::writeTexts()
{
    Label1->setText(request(QFontMetricsF(Label1->font())));
    Label3->setText(QStringLiteral("Send your comments by e-mail to ") + QString::fromUtf8(emailAddress));
    describeAboutBox(Label1, Image2, Image1);
}

void Form2::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton;
    QDialog::mousePressEvent(event);
}

// A click is a press and a release of the left button, both within the box.
void Form2::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    if (click)
        toggle();
    QDialog::mouseReleaseEvent(event);
}

void Form2::toggle()
{
    if (Timer1->isActive()) {
        Timer1->stop();
        icon.settle();
        word.settle();
        showPictures();
    } else {
        Timer1->start();
    }
}

void Form2::tick()
{
    word.tick();
    icon.tick();
    showPictures();
}

void Form2::showPictures()
{
    Image1->move(px(image1Left), px(icon.top));
    Image2->move(px(image2Left), px(word.top));
}

// The frame's size is known only once the box is on the screen, so its showing centres it again
// by its outer size.
void Form2::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (visible && !framed) {
        framed = true;
        centreOnScreen(this);
    }
}
