#include "optionsdialog.h"

#include <array>
#include <cassert>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>

#include "dialogcentring.h"
#include "fittingfont.h"
#include "indicatorcolours.h"
#include "keypolicy.h"
#include "layout.h"

namespace {

// A captioned control of the dialog, named and placed as the dialog's table gives it.
template <typename Control> Control *control(QWidget *dialog, const char *name, const QString &caption)
{
    auto *made = new Control(caption, dialog);
    made->setObjectName(QLatin1String(name));
    place(made, placementOf(optionsPlacements, name));
    return made;
}

struct RoleColour {
    QPalette::ColorRole role;
    QRgb colour;
};

// The list is white, whatever the system's colours, so its entries are black.
constexpr std::array<RoleColour, 5> listColours{{
    {QPalette::Base, 0xffffff},
    {QPalette::Button, 0xffffff},
    {QPalette::Text, 0x000000},
    {QPalette::ButtonText, 0x000000},
    {QPalette::WindowText, 0x000000},
}};

// Its chosen entry is white on dark blue, which reads as its black on white does, wherever a
// style shows it chosen: in the open list, which a style draws either in the list's colours or in
// its menus', or in the list itself while it has the keyboard's focus.
constexpr std::array<RoleColour, 2> chosenEntryColours{{
    {QPalette::Highlight, 0x000080},
    {QPalette::HighlightedText, 0xffffff},
}};

template <std::size_t count> void recolour(QWidget *widget, const std::array<RoleColour, count> &colours)
{
    QPalette palette = widget->palette();
    for (const RoleColour &colour : colours)
        palette.setColor(colour.role, QColor(colour.colour));
    widget->setPalette(palette);
}

} // namespace

Form3::Form3(const RunSettings &settings, QWidget *parent) : CentredDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    //: The Options dialog's title.
    setWindowTitle(tr("Options"));
    setModal(false);
    setFixedSize(px(optionsClientSize));

    // The frames come first so that the controls standing on them are drawn in front. The controls
    // stand on their frames rather than in them: a screen reader drops a label that is one of the
    // control's own holders, so the list inside its frame would lose its caption and read its
    // entry twice, and the level buttons would hear their caption twice.
    //: The caption of the frame round the list of the window's background colours (written so,
    //: misspelt, in English). The frame is narrow.
    Frame1 = control<QGroupBox>(this, "Frame1", tr("Backround Color"));

    //: The caption of the frame round the computer's three levels. The frame is narrow.
    Frame2 = control<QGroupBox>(this, "Frame2", tr("Computer plays..."));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    place(Combo1, placementOf(optionsPlacements, "Combo1"));
    Combo1->setEditable(false);
    recolour(Combo1, listColours);
    recolour(Combo1, chosenEntryColours);
    // A style that draws the open list as a menu gives it the menus' colours, all but these.
    recolour(Combo1->view(), chosenEntryColours);
    for (const ColourScheme &scheme : colourSchemes)
        Combo1->addItem(QCoreApplication::translate("ColourScheme", scheme.name));

    //: A check box's caption, on one line of the dialog's fixed width: whether the main window
    //: shows the tallies.
    showwins = control<QCheckBox>(this, "showwins", tr("Show total wins"));

    using dropline::Level;
    // A level's name as the player reads it, from the levels' table.
    const auto levelButton = [this](const char *name, Level level) {
        return control<QRadioButton>(this, name,
                                     QCoreApplication::translate("Level", dropline::namesOf(level).shownName));
    };
    difficult = levelButton("difficult", Level::difficult);
    medium = levelButton("medium", Level::medium);
    easy = levelButton("easy", Level::easy);

    for (QAbstractButton *indicated : std::initializer_list<QAbstractButton *>{showwins, difficult, medium, easy})
        keepIndicatorVisible(indicated);

    // Each button's id is its level.
    levels = new QButtonGroup(this);
    levels->setExclusive(true);
    levels->addButton(difficult, static_cast<int>(Level::difficult));
    levels->addButton(medium, static_cast<int>(Level::medium));
    levels->addButton(easy, static_cast<int>(Level::easy));

    //: The dialog's button that closes it, small.
    Command1 = control<QPushButton>(this, "Command1", tr("OK"));

    keepFontFitted(this, [this] {
        if (!captionFits(showwins))
            return false;
        for (const QRadioButton *button : {difficult, medium, easy})
            if (!captionFits(button))
                return false;
        for (const QGroupBox *frame : {Frame1, Frame2})
            if (!captionFits(frame))
                return false;
        return entriesFit() && captionFits(Command1, Command1->text());
    });

    setTabOrder(Command1, Combo1);
    setTabOrder(Combo1, difficult);
    setTabOrder(difficult, medium);
    setTabOrder(medium, easy);
    setTabOrder(easy, showwins);
    Command1->setFocus();

    // Only the player's choices are reported: what the settings are already is shown first.
    showSettings(settings);
    connect(Combo1, &QComboBox::activated, this, &Form3::chooseEntry);
    connect(showwins, &QCheckBox::toggled, this, &Form3::showwinsChanged);
    connect(levels, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool on) {
        tabToTheLevelOn();
        if (on)
            emit levelChosen(level());
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
    // Return and Enter are OK's keys from every control.
    new KeyPolicy(this, {.ok = Command1});
    centreOnScreen(this);
}

// Every entry shows whole in the list's field.
bool Form3::entriesFit() const
{
    QStyleOptionComboBox option;
    option.initFrom(Combo1);
    option.editable = false;
    option.frame = true;
    const QSize field =
        Combo1->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, Combo1).size();
    for (int entry = 0; entry < Combo1->count(); ++entry) {
        const QSize needed = Combo1->fontMetrics().size(Qt::TextSingleLine, Combo1->itemText(entry));
        if (needed.width() > field.width() || needed.height() > field.height())
            return false;
    }
    return true;
}

void Form3::showSettings(const RunSettings &settings)
{
    Combo1->setCurrentIndex(schemeIndex(*settings.scheme));
    showwins->setChecked(settings.showwins);
    levels->button(static_cast<int>(settings.level.level()))->setChecked(true);
    tabToTheLevelOn();
}

bool Form3::showwinsChecked() const
{
    return showwins->isChecked();
}

dropline::Level Form3::level() const
{
    // One button is always on, from the first showing of the settings.
    assert(levels->checkedId() >= 0);
    return static_cast<dropline::Level>(levels->checkedId());
}

// Tab enters the level group at the button that is on, never at one that Space would turn on; the
// arrow keys move within the group.
void Form3::tabToTheLevelOn()
{
    for (QAbstractButton *button : levels->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The list holds the schemes' names in the table's order.
void Form3::chooseEntry(int index)
{
    assert(index >= 0 && index < static_cast<int>(colourSchemes.size()));
    emit schemeChosen(colourSchemes[static_cast<std::size_t>(index)]);
}
