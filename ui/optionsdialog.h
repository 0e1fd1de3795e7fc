#pragma once

#include "dialogcentring.h"
#include "runsettings.h"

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
    // Shows the settings, the list's entry naming their scheme, and centres itself on the screen.
    explicit Form3(const RunSettings &settings, QWidget *parent = nullptr);

    // What the dialog shows.
    bool showwinsChecked() const;
    dropline::Level level() const;

signals:
    // An entry of the list was chosen.
    void schemeChosen(const ColourScheme &scheme);
    // "Show total wins" was checked or cleared, by whatever means.
    void showwinsChanged(bool checked);
    // Another level's button was turned on.
    void levelChosen(dropline::Level level);

private:
    void showSettings(const RunSettings &settings);
    bool entriesFit() const;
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
