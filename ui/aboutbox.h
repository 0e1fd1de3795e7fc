#pragma once

#include "bounce.h"
#include "dialogcentring.h"

class QLabel;
class QPushButton;
class QTimer;

// The About box, made afresh at every opening and destroyed by OK. A click anywhere but OK starts
// or stops the icon and the word picture bouncing.
class Form2 final : public CentredDialog
{
    Q_OBJECT

public:
    explicit Form2(QWidget *parent = nullptr);

protected:
    // The labels and pictures pass their clicks on to the box, so these see them all; OK keeps
    // its own.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void writeTexts();
    void toggle();
    void tick();
    void showPictures();

    QLabel *Label1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;

    Bounce word = wordBounce; // Image2
    Bounce icon = iconBounce; // Image1
    bool pressed = false;
};
