#pragma once

#include <array>
#include <iterator>
#include <utility>

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

// Controls of fixed sizes made for a small system font. Where the system's font is larger, the
// controls' shared font shrinks half a point at a time until `fits()` holds, so that no caption or
// text is cut off; it never goes below the smallest readable size. They all take the first one's
// font as it shrinks.
template <typename Controls, typename Fits> void shrinkSharedFontToFit(const Controls &controls, Fits fits)
{
    constexpr qreal smallest = 6.0;
    QFont font = (*std::begin(controls))->font();
    while (!fits() && font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        for (QWidget *control : controls)
            control->setFont(font);
    }
}

// The same from the system's font as it is now: the largest font up to the system's that fits,
// again whenever the system's font changes.
template <typename Controls, typename Fits> void fitSharedFont(const Controls &controls, Fits fits)
{
    for (QWidget *control : controls)
        control->setFont(QFont());
    shrinkSharedFontToFit(controls, fits);
}

// A dialog, whose controls all take the window's font, fitted now and whenever the system's font
// changes while it is open.
template <typename Fits> void keepFontFitted(QWidget *window, Fits fits)
{
    class Refitter final : public QObject
    {
    public:
        Refitter(QWidget *window, Fits fits) : QObject(window), window(window), fits(std::move(fits)) {}

        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == window && event->type() == QEvent::ApplicationFontChange)
                fitSharedFont(std::array{window}, fits);
            return false;
        }

    private:
        QWidget *window;
        Fits fits;
    };

    fitSharedFont(std::array{window}, fits);
    window->installEventFilter(new Refitter(window, fits));
}

// Whether a push button shows the caption whole in its font: within the area the style keeps for
// its contents, with the margin the style leaves round a caption on every side, so that the text
// neither runs under the frame nor touches it.
inline bool captionFits(const QPushButton *button, const QString &caption)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QStyle *style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .adjusted(margin, margin, -margin, -margin);
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
    return needed.width() <= room.width() && needed.height() <= room.height();
}
