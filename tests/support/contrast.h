#pragma once

// How well a text reads on its ground, worked out from the pixels as shown: the contrast ratio of
// the usual accessibility guidelines, between the area's ground and the colour in it that stands
// out most from that ground, its text.

#include <algorithm>
#include <array>
#include <cmath>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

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
