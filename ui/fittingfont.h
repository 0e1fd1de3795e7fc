#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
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

// The room a text takes, in the font of `metrics`, as a style lays it out on one line: its advance
// and the height of its line, and the ink of its glyphs where that reaches past them, as a
// Japanese glyph's does past its advance.
inline QSize textExtent(const QFontMetrics &metrics, const QString &text)
{
    const QSize laid = metrics.size(Qt::TextShowMnemonic, text);
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
    const QRect ink = metrics.boundingRect(shown);
    return {std::max(laid.width(), ink.right() + 1) - std::min(0, ink.left()), std::max(laid.height(), ink.height())};
}

// Whether a check box or a level button shows its caption whole in its font: within the room the
// style gives the text beside the indicator, at the control's own size. The focus frame the style
// draws round the text is not the text: where the room ends at the control's edge, the frame may
// lose its outer line there, and nothing of the caption is cut.
inline bool indicatorCaptionFits(const QAbstractButton *button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QSize needed = textExtent(button->fontMetrics(), button->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

inline bool captionFits(const QCheckBox *box)
{
    return indicatorCaptionFits(box, QStyle::SE_CheckBoxContents);
}

inline bool captionFits(const QRadioButton *button)
{
    return indicatorCaptionFits(button, QStyle::SE_RadioButtonContents);
}

// Whether a frame shows its caption whole: within the place the style gives the caption, that
// place within the frame and clear of the controls that stand on the frame.
inline bool captionFits(const QGroupBox *frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = frame->alignment();
    const QRect place = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QSize needed = textExtent(frame->fontMetrics(), frame->title());
    if (needed.width() > place.width() || needed.height() > place.height() || !frame->rect().contains(place))
        return false;
    const QRect caption = place.translated(frame->pos());
    for (const QObject *sibling : frame->parentWidget()->children()) {
        const auto *control = qobject_cast<const QWidget *>(sibling);
        if (control && control != frame && !control->isWindow() && !control->isHidden() &&
            frame->geometry().contains(control->geometry()) && control->geometry().intersects(caption))
            return false;
    }
    return true;
}
