#pragma once

#include <QGuiApplication>
#include <QPixmap>
#include <QString>

// A picture of the program's artwork by name ("vacant", "bartop", ...). On a high-density screen
// it is the drawing made at twice the size, so the board stays crisp instead of being scaled up.
inline QPixmap artwork(const char *name)
{
    const QString base = QStringLiteral(":/art/") + QLatin1String(name);
    if (qGuiApp->devicePixelRatio() > 1.0) {
        QPixmap sharp(base + QStringLiteral("@2x.png"));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(base + QStringLiteral(".png"));
}
