#pragma once

#include <QGuiApplication>
#include <QIcon>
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

// The program's icon: the icon file's 16, 32 and 48 pixel images, and the 32 and 48 pixel ones
// drawn at twice the size, so that a dense screen shows the title bar's and the task bar's icons
// crisp rather than scaled up. Those two are also added as plain 64 and 96 pixel images: on a screen
// scaled by less than two the icon picks among the plain images, and the largest of the icon file's
// would be scaled up for a 48 pixel icon.
inline QIcon programIcon()
{
    QIcon icon(QStringLiteral(":/art/dropline.ico"));
    for (const char *name : {":/art/dropline-32@2x.png", ":/art/dropline-96.png"}) {
        QPixmap sharp{QString::fromLatin1(name)};
        sharp.setDevicePixelRatio(1.0);
        icon.addPixmap(sharp);
        sharp.setDevicePixelRatio(2.0);
        icon.addPixmap(sharp);
    }
    return icon;
}
