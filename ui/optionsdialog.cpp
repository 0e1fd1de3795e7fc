#include "optionsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "dialogplacement.h"
#include "fittingfont.h"

namespace {

// A captioned control of the dialog, named and placed by its design's twips.
template <typename Control> Control *control(QWidget *dialog, const char *name, const char *caption, QRect twips)
{
    auto *made = new Control(QLatin1String(caption), dialog);
    made->setObjectName(QLatin1String(name));
    setTwipsGeometry(made, twips.x(), twips.y(), twips.width(), twips.height());
    return made;
}

} // namespace

Form3::Form3(QColor mainBackColour, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(false);
    resize(px(3630), px(3615));

    // The frames come first so that the controls standing on them are drawn in front.
    Frame1 = control<QGroupBox>(this, "Frame1", "Backround Color", {120, 120, 3375, 1095});

    Frame2 = control<QGroupBox>(this, "Frame2", "Computer plays...", {120, 1920, 2055, 1575});

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    setTwipsGeometry(Combo1, 600, 600, 2415, 315);
    Combo1->setEditable(false);
    QPalette white = Combo1->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    Combo1->setPalette(white);
    for (const ColourScheme &scheme : colourSchemes)
        Combo1->addItem(QLatin1String(scheme.name));

    showwins = control<QCheckBox>(this, "showwins", "Show total wins", {120, 1440, 1575, 255});

    difficult = control<QRadioButton>(this, "difficult", "Difficult", {480, 2280, 1455, 255});
    medium = control<QRadioButton>(this, "medium", "Medium", {480, 2640, 975, 255});
    easy = control<QRadioButton>(this, "easy", "Easy (Random)", {480, 3000, 1455, 255});

    levels = new QButtonGroup(this);
    levels->setExclusive(true);
    levels->addButton(difficult);
    levels->addButton(medium);
    levels->addButton(easy);
    medium->setChecked(true);

    Command1 = control<QPushButton>(this, "Command1", "OK", {2400, 3000, 1095, 375});

    shrinkFontToFit(this, [this] {
        const std::initializer_list<const QAbstractButton *> captioned{showwins, difficult, medium, easy};
        for (const QAbstractButton *button : captioned)
            if (button->sizeHint().width() > button->width())
                return false;
        for (const QGroupBox *frame : {Frame1, Frame2})
            if (frame->minimumSizeHint().width() > frame->width())
                return false;
        return true;
    });

    setTabOrder(Command1, Combo1);
    setTabOrder(Combo1, difficult);
    setTabOrder(difficult, medium);
    setTabOrder(medium, easy);
    setTabOrder(easy, showwins);
    Command1->setFocus();

    // Only the user's choice applies a scheme; selecting the entry below applies nothing.
    connect(Combo1, &QComboBox::activated, this, &Form3::chooseEntry);
    connect(showwins, &QCheckBox::toggled, this, &Form3::showwinsChanged);
    connect(levels, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool on) {
        if (on)
            emit levelChosen(level());
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);

    Combo1->setCurrentIndex(Combo1->findText(QLatin1String(schemeForBackColour(mainBackColour).name)));
    centreOnScreen(this);
}

bool Form3::showwinsChecked() const
{
    return showwins->isChecked();
}

dropline::Level Form3::level() const
{
    if (easy->isChecked())
        return dropline::Level::easy;
    if (difficult->isChecked())
        return dropline::Level::difficult;
    return dropline::Level::medium;
}

void Form3::setLevel(dropline::Level level)
{
    (level == dropline::Level::easy ? easy : level == dropline::Level::difficult ? difficult : medium)->setChecked(true);
}

void Form3::chooseEntry(int index)
{
    if (const ColourScheme *scheme = schemeNamed(Combo1->itemText(index)))
        emit schemeChosen(*scheme);
}

// The frame's size is known only once the window is on the screen, so the first showing centres
// the dialog again by its outer size. Later showings keep its place.
void Form3::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (visible && !framed) {
        framed = true;
        centreOnScreen(this);
    }
}
