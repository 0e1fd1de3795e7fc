#pragma once

#include <QFontMetricsF>
#include <QString>

// Builds the start of a text line that leaves a blank gap over the pixels [gapLeft, gapRight)
// for a picture resting on the line: an indent, the words `before`, then the gap. The caller goes
// on with the line's next word straight after it. Indent and gap are non-breaking spaces, so the
// text layout neither collapses them nor breaks the line inside them; each edge of the gap lies
// within one such space of the picture's edge.
// Precondition: `before` fits left of the gap.
QString gappedLine(const QFontMetricsF &metrics, const QString &before, int gapLeft, int gapRight);
