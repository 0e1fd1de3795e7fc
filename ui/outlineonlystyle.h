#pragma once

#include <QProxyStyle>

// The style of a captioned frame that shows its own ground exactly: the frame's outline and caption
// as the style draws them, without the translucent shade some styles lay over the inside.
class OutlineOnlyStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // Follows the application's style; owned by `owner`, the widget that uses it.
    explicit OutlineOnlyStyle(QObject *owner);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
