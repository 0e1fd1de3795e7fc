#pragma once

#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// The main window's controls that keep the system's look whatever the scheme. Some take the
// system's ground, which the window's scheme would otherwise pass down to them, and every other
// colour from the system as it changes. The tallies' frame and its labels, and each group of
// buttons, share the largest font, up to the system's, in which all of them show whole.
//
// The window builds it with the controls, once they stand where they stay; it follows the system
// now and whenever the system's colours or font change.
class SystemLook final : public QObject
{
    Q_OBJECT

public:
    // A label of the frame, with the widest text it shows and the width it may take of it.
    struct FramedLabel {
        QLabel *label;
        QString widest;
        int room;
    };
    // A button, with every caption it shows.
    struct CaptionedButton {
        QPushButton *button;
        QStringList captions;
    };
    struct Controls {
        std::vector<QWidget *> systemGround;
        // The frame's caption stands above its labels, the first of which is the highest.
        QGroupBox *frame = nullptr;
        std::vector<FramedLabel> framed;
        // Each group shares a font of its own.
        std::vector<std::vector<CaptionedButton>> buttonGroups;
    };

    SystemLook(QWidget *window, Controls controls);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void fitFrame();
    void fitButtons(const std::vector<CaptionedButton> &group);

    QWidget *window;
    Controls controls;
};
