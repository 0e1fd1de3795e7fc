#include "systemlook.h"

#include <cassert>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "fittingfont.h"

SystemLook::SystemLook(QWidget *window, Controls controls)
    : QObject(window), window(window), controls(std::move(controls))
{
    assert(window && this->controls.frame && !this->controls.framed.empty());
    follow();
    window->installEventFilter(this);
}

// The ground is read from the system's palette, which is already the new one when the window hears
// of a change. The fonts are fitted once the window has taken the system's new font and passed it
// on to its controls, which it tells itself of last.
bool SystemLook::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::FontChange))
        follow();
    return false;
}

void SystemLook::follow()
{
    for (QWidget *control : controls.systemGround) {
        QPalette ground;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            ground.setColor(group, QPalette::Window, QApplication::palette(control).color(group, QPalette::Window));
        control->setPalette(ground);
    }
    fitFrame();
    for (const std::vector<CaptionedButton> &group : controls.buttonGroups)
        fitButtons(group);
}

// The frame's caption and its labels share the largest font, up to the system's, in which the
// caption stands above the labels and every label's widest text shows whole in its room.
void SystemLook::fitFrame()
{
    QGroupBox *frame = controls.frame;
    std::vector<QWidget *> framed{frame};
    for (const FramedLabel &label : controls.framed)
        framed.push_back(label.label);
    fitSharedFont(framed, [this, frame] {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect caption =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        if (caption.bottom() >= controls.framed.front().label->y() || frame->minimumSizeHint().width() > frame->width())
            return false;
        for (const FramedLabel &label : controls.framed) {
            const QFontMetrics metrics = label.label->fontMetrics();
            if (metrics.horizontalAdvance(label.widest) > label.room || metrics.height() > label.label->height())
                return false;
        }
        return true;
    });
}

// The buttons of a group share the largest font, up to the system's, in which each of their
// captions shows whole.
void SystemLook::fitButtons(const std::vector<CaptionedButton> &group)
{
    std::vector<QWidget *> buttons;
    for (const CaptionedButton &button : group)
        buttons.push_back(button.button);
    fitSharedFont(buttons, [&group] {
        for (const CaptionedButton &button : group)
            for (const QString &caption : button.captions)
                if (!captionFits(button.button, caption))
                    return false;
        return true;
    });
}
