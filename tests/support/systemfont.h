#pragma once

#include <QApplication>
#include <QFont>

// The system's font for the life of one test, in points; 0 keeps it as it is.
class SystemFont
{
public:
    explicit SystemFont(qreal points)
    {
        if (points > 0) {
            QFont font = saved;
            font.setPointSizeF(points);
            QApplication::setFont(font);
        }
    }
    ~SystemFont() { QApplication::setFont(saved); }

private:
    const QFont saved = QApplication::font();
};
