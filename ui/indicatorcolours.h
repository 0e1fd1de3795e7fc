#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPalette>

// A radio button's circle and a check box's square stand out from the ground the control stands on
// by at least 3:1, as the usual accessibility guidelines ask of a control's parts, under any style
// and any desktop palette: a style draws them in shades near the ground's own (Fusion's edge is the
// ground darkened, 1.2:1 on KDE's dark scheme), and where those stand too close to the ground they
// are drawn in the text's colour instead, which stands far from it.

namespace indicator {

inline double luminance(QColor colour)
{
    auto channel = [](double share) {
        return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double contrast(QColor one, QColor other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Above the guidelines' 3:1, since the ground under a control may be a frame's panel a shade off
// the window's.
constexpr double enough = 3.5;

} // namespace indicator

// The control's edge colours, worked out from the desktop's palette as it is now: Fusion draws the
// edge in its Window colour darkened by 40 to 50 per cent, Windows in its Dark and Shadow colours.
inline void colourIndicator(QAbstractButton *control)
{
    const QPalette system = QApplication::palette(control);
    const QColor ground = QApplication::palette(control->window()).color(QPalette::Window);
    const QColor ink = system.color(QPalette::WindowText);
    // Only these roles are the control's own: the others follow the desktop's palette as it changes.
    QPalette palette;
    palette.setResolveMask(0);
    auto edge = [&](QPalette::ColorRole role, QColor drawn) {
        palette.setColor(role, indicator::contrast(drawn, ground) >= indicator::enough ? system.color(role) : ink);
    };
    edge(QPalette::Window, system.color(QPalette::Window).darker(150));
    for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Shadow})
        edge(role, system.color(role));
    // Set only when they change: a change of the control's palette calls this again.
    const QPalette shown = control->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Dark, QPalette::Shadow})
        if (shown.color(role) != palette.color(role)) {
            control->setPalette(palette);
            return;
        }
}

// Keeps the control's indicator coloured so while the desktop's palette changes.
inline void keepIndicatorVisible(QAbstractButton *control)
{
    class Follower final : public QObject
    {
    public:
        explicit Follower(QAbstractButton *control) : QObject(control) {}

        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The desktop's change reaches a control as its window passes its palette down.
            if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
                colourIndicator(static_cast<QAbstractButton *>(watched));
            return false;
        }
    };

    colourIndicator(control);
    control->installEventFilter(new Follower(control));
}
