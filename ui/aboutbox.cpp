#include "aboutbox.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "artwork.h"
#include "contact.h"
#include "dialogcentring.h"
#include "fittingfont.h"
#include "gappedline.h"
#include "keypolicy.h"
#include "layout.h"

namespace {

constexpr QRect label1 = placementOf(aboutPlacements, "Label1").twips;
constexpr QRect image1 = placementOf(aboutPlacements, "Image1").twips;
constexpr QRect image2 = placementOf(aboutPlacements, "Image2").twips;
static_assert(image1.top() == iconBounce.rest && image2.top() == wordBounce.rest, "the pictures rest where they stand");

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

// The word that the word picture shows, in English whatever the language, and as a screen reader
// reads it, in the player's.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Form2)
};

QString pictureWord()
{
    //: The word the picture in the request's first line shows in English ("fun"), as a screen
    //: reader reads it in the request: "Dropline is great fun to play...".
    return Texts::tr("fun");
}

// The request as it is shown, and as a screen reader reads it.
struct Request {
    QString shown;
    QString read;
};

// The request's first line leaves a gap in which the word picture rests, so that the picture
// reads as a word of the sentence. The longest opening that fits left of the picture is taken.
// Read, the picture's word stands where the gap is, and the line has no indent.
Request request(const QFontMetricsF &metrics)
{
    const int gapLeft = px(image2.left()) - px(label1.left());
    QString opening;
    //: The request's first words, before the picture of the English word "fun" that stands in a gap
    //: of the line: "Dropline is great [fun] to play and free to try...". The longest of this and
    //: the next that fits left of the picture is shown.
    const QString longer = Texts::tr("Dropline is great");
    //: The shorter opening of the request, before the picture of the word "fun", where "Dropline
    //: is great" does not fit left of it.
    const QString shorter = Texts::tr("Dropline is");
    for (const QString &words : {longer, shorter})
        if (metrics.horizontalAdvance(words) <= gapLeft) {
            opening = words;
            break;
        }
    //: The request after the picture of the word "fun", then the postal address: keep the two line
    //: breaks at the end. The box is fixed: about four lines of text above the address.
    const QString rest = Texts::tr("to play and free to try. If you enjoy it, please send a small payment of your "
                                   "choice to:\n\n") +
                         QString::fromUtf8(postalAddress);
    const QString read =
        (opening.isEmpty() ? QString() : opening + QLatin1Char(' ')) + pictureWord() + QLatin1Char(' ');
    return {gappedLine(metrics, opening, gapLeft, gapLeft + px(image2.width())) + rest, read + rest};
}

} // namespace

Form2::Form2(QWidget *parent) : CentredDialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form2"));
    //: The About box's title.
    setWindowTitle(tr("About Dropline"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(px(aboutClientSize));

    Label1 = textLabel("Label1", this);
    place(Label1, placementOf(aboutPlacements, "Label1"));
    // Black on its grey, whatever the system's text colour.
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0C0C0));
    grey.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(grey);
    Label1->setAutoFillBackground(true);

    // Made after Label1, so drawn in front of it.
    Image2 = pictureLabel("Image2", "word", this);
    place(Image2, placementOf(aboutPlacements, "Image2"));

    Image1 = pictureLabel("Image1", "dropline-32", this);
    place(Image1, placementOf(aboutPlacements, "Image1"));

    Label3 = textLabel("Label3", this);
    place(Label3, placementOf(aboutPlacements, "Label3"));

    //: The About box's button that closes it, small.
    Command1 = new QPushButton(tr("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, placementOf(aboutPlacements, "Command1"));
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    keepFontFitted(this, [this] {
        writeTexts();
        for (const QLabel *label : {Label1, Label3})
            if (label->heightForWidth(label->width()) > label->height())
                return false;
        return captionFits(Command1, Command1->text());
    });

    // A key held down on the menu's item that opened the box presses OK with none of its repeats.
    new KeyPolicy(this, {.ok = Command1});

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
    const Request text = request(QFontMetricsF(Label1->font()));
    Label1->setText(text.shown);
    //: Before the e-mail address, on the About box's last two lines: keep the space at the end.
    Label3->setText(tr("Send your comments by e-mail to ") + QString::fromUtf8(emailAddress));
    // The box as a screen reader reads it: the request whole, the word picture by its word and the
    // icon by its name.
    Label1->setAccessibleName(text.read);
    Image2->setAccessibleName(pictureWord());
    //: The program's icon in the About box, as a screen reader names it.
    Image1->setAccessibleName(tr("Dropline icon"));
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
    Image1->move(px(image1.left()), px(icon.top));
    Image2->move(px(image2.left()), px(word.top));
}
