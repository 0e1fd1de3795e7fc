#pragma once

#include <QColor>
#include <QDialog>

#include "colourschemes.h"
#include "game/settings.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// The Options dialog: colour scheme, whether the tallies are shown, and the computer's level.
// Made once for the run and only hidden by OK, so its settings last until the program ends.
class Form3 final : public QDialog
{
    Q_OBJECT

public:
    // Selects the entry that names the main window's back colour and centres itself on the screen.
    explicit Form3(QColor mainBackColour, QWidget *parent = nullptr);

    bool showwinsChecked() const;
    dropline::Level level() const;

signals:
    // An entry of the list was chosen.
    void schemechosen(const ColourScheme &scheme);
    // "Show total wins" was checked or cleared.
    void showwinsclicked(bool checked);

private:
    QComboBox *Combo1 = nullptr;
    QCheckBox *showwins = nullptr;
    QRadioButton *difficult = nullptr;
    QRadioButton *medium = nullptr;
    QRadioButton *easy = nullptr;
};
