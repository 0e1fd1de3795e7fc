#pragma once

#include <QColor>

#include "colourschemes.h"
#include "dialogplacement.h"
#include "game/settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The Options dialog: colour scheme, whether the tallies are shown, and the computer's level.
// Made once for the run and only hidden by OK, so its settings last until the program ends.
class Form3 final : public CentredDialog
{
    Q_OBJECT

public:
    // Selects the entry that names the main window's back colour and centres itself on the screen.
    explicit Form3(QColor mainBackColour, QWidget *parent = nullptr);

    bool showwinsChecked() const;
    dropline::Level level() const;
    // Turns on the level's button; nothing changes when it is on already.
    void setLevel(dropline::Level level);

signals:
    // An entry of the list was chosen.
    void schemeChosen(const ColourScheme &scheme);
    // "Show total wins" was checked or cleared, by whatever means.
    void showwinsChanged(bool checked);
    // Another level's button was turned on.
    void levelChosen(dropline::Level level);

private:
    void chooseEntry(int index);
    void tabToTheLevelOn();

    QGroupBox *Frame1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QCheckBox *showwins = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *difficult = nullptr;
    QRadioButton *medium = nullptr;
    QRadioButton *easy = nullptr;
    QButtonGroup *levels = nullptr;
    QPushButton *Command1 = nullptr;
};
