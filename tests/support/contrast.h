#pragma once

// How well a text reads on its ground, worked out from the pixels as shown: the contrast ratio of
// the usual accessibility guidelines, between the area's ground and the colour in it that stands
// out most from that ground, its text; and how a control's indicator stands out from its ground.

#include <algorithm>
#include <array>
#include <cmath>

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

inline double relativeLuminance(QColor colour)
{
    auto channel = [](int value) {
        const double share = value / 255.0;
        return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

inline double contrastRatio(QColor one, QColor other)
{
    const double lighter = std::max(relativeLuminance(one), relativeLuminance(other));
    const double darker = std::min(relativeLuminance(one), relativeLuminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

struct Reading {
    QColor ground;
    QColor text;
    double contrast = 1;

    QString describe() const
    {
        // No colour stood out from the ground: the text, if any, is in the ground's own colour.
        if (!text.isValid())
            return QStringLiteral("nothing stands out from %1").arg(ground.name());
        return QStringLiteral("%1 on %2, %3:1").arg(text.name(), ground.name()).arg(contrast, 0, 'f', 2);
    }
};

// The ground is found among the colours of the area's most common brightness, so that a button's
// gradient face counts as one ground rather than losing to its one-coloured outline.
inline Reading readingOf(const QImage &area)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y) | 0xff000000];
    constexpr int bands = 24;
    auto band = [](QRgb colour) { return int(relativeLuminance(QColor(colour)) * (bands - 1) + 0.5); };
    std::array<int, bands> inBand{};
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        inBand[band(count.key())] += count.value();
    const int groundBand = int(std::max_element(inBand.begin(), inBand.end()) - inBand.begin());

    Reading reading;
    int commonest = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (band(count.key()) == groundBand && count.value() > commonest) {
            commonest = count.value();
            reading.ground = QColor(count.key());
        }
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (const double ratio = contrastRatio(QColor(count.key()), reading.ground); ratio > reading.contrast) {
            reading.contrast = ratio;
            reading.text = QColor(count.key());
        }
    return reading;
}

// How the control's own text reads as shown, found apart from everything else in its area: the
// text is where the pixels change when the control's palette gives every text colour a marker; its
// colour is the one among those pixels, as shown, that stands out most from its ground, and the
// ground is the commonest colour right round them. The labels standing within the control, read on
// their own, are left out. `shoot` gives the control's area as shown, at the moment it is called.
template <typename Shoot> Reading textReading(QWidget *control, Shoot shoot)
{
    const QImage shown = shoot();
    const QPalette saved = control->palette();
    QPalette marked = saved;
    const QColor marker(0xff, 0x00, 0xff);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                         QPalette::HighlightedText, QPalette::BrightText, QPalette::PlaceholderText})
            marked.setColor(group, role, marker);
    control->setPalette(marked);
    const QImage markedShot = shoot();
    control->setPalette(saved);

    const int width = std::min(shown.width(), markedShot.width());
    const int height = std::min(shown.height(), markedShot.height());
    const qreal ratio = shown.devicePixelRatio();
    QList<QRect> children;
    for (const QWidget *child : control->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            children << QRect((QPointF(child->pos()) * ratio).toPoint(), (QSizeF(child->size()) * ratio).toSize());
    auto isInk = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || shown.pixel(x, y) == markedShot.pixel(x, y))
            return false;
        for (const QRect &child : children)
            if (child.contains(x, y))
                return false;
        return true;
    };

    QHash<QRgb, int> ink;
    QHash<QRgb, int> round;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (isInk(x, y)) {
                ++ink[shown.pixel(x, y) | 0xff000000];
                continue;
            }
            bool nextToInk = false;
            for (int dy = -1; dy <= 1 && !nextToInk; ++dy)
                for (int dx = -1; dx <= 1 && !nextToInk; ++dx)
                    nextToInk = isInk(x + dx, y + dy);
            if (nextToInk)
                ++round[shown.pixel(x, y) | 0xff000000];
        }

    Reading reading;
    int commonest = 0;
    for (auto count = round.cbegin(); count != round.cend(); ++count)
        if (count.value() > commonest) {
            commonest = count.value();
            reading.ground = QColor(count.key());
        }
    // A brightness that only a stray pixel or two has is an edge's blend, not the text's. Text on a
    // shaded ground, such as a button's face, takes a slightly different colour at every pixel, so
    // the pixels are counted by brightness.
    constexpr int bands = 24;
    auto band = [](QRgb colour) { return int(relativeLuminance(QColor(colour)) * (bands - 1) + 0.5); };
    std::array<int, bands> inBand{};
    for (auto count = ink.cbegin(); count != ink.cend(); ++count)
        inBand[band(count.key())] += count.value();
    for (auto count = ink.cbegin(); count != ink.cend(); ++count)
        if (const double ratioToGround = contrastRatio(QColor(count.key()), reading.ground);
            inBand[band(count.key())] >= 3 && ratioToGround > reading.contrast) {
            reading.contrast = ratioToGround;
            reading.text = QColor(count.key());
        }
    return reading;
}

// How a radio button's circle or a check box's square stands out from the ground the control
// stands on: the colour in the indicator's area, as shown, that stands out most from the ground,
// the commonest colour of the control's whole area. `shoot(area)` gives an area of the control as
// shown, at the moment it is called.
template <typename Shoot> Reading indicatorReading(QAbstractButton *control, Shoot shoot)
{
    QStyleOptionButton option;
    option.initFrom(control);
    const bool radio = qobject_cast<QRadioButton *>(control);
    const QRect indicator = control->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, control);
    Reading reading{readingOf(shoot(control->rect())).ground, {}, 1};
    const QImage shown = shoot(indicator);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (const double ratio = contrastRatio(QColor(shown.pixel(x, y)), reading.ground);
                ratio > reading.contrast) {
                reading.contrast = ratio;
                reading.text = QColor(shown.pixel(x, y));
            }
    return reading;
}

// What a check of an indicator says of it: whose, in which state.
inline QString indicatorDescribed(const QAbstractButton *control, const Reading &reading)
{
    return QStringLiteral("%1's %2 %3: %4")
        .arg(control->objectName(), control->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"),
             qobject_cast<const QRadioButton *>(control) ? QStringLiteral("circle") : QStringLiteral("square"),
             reading.describe());
}
