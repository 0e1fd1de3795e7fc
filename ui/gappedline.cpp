#include "gappedline.h"

#include <cassert>

QString gappedLine(const QFontMetricsF &metrics, const QString &before, int gapLeft, int gapRight)
{
    assert(metrics.horizontalAdvance(before) <= gapLeft && gapLeft < gapRight);
    const QChar blank(QChar::Nbsp);

    // Indent until one more blank would push the words into the picture.
    QString line = before;
    while (metrics.horizontalAdvance(blank + line) <= gapLeft)
        line.prepend(blank);
    while (metrics.horizontalAdvance(line) < gapRight)
        line.append(blank);
    return line;
}
