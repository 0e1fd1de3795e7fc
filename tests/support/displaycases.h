#pragma once

// The table of display cases (tests/displaycases.txt), read as Qt Test rows: the case's name, its
// settings, which window systems answer and where the program opens its window.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

struct DisplayCase {
    QStringList settings; // NAME=value, placeholders in braces still in them
    bool withoutWaylandPlugin = false;
    QString answers;      // "xcb;wayland", "xcb", "wayland" or "" for none
    QString opens;        // the toolkit's name for the window system, or "" for none
    QString toolkitWords; // a regular expression, or ""
};
Q_DECLARE_METATYPE(DisplayCase)

// One row of the column "displayCase", named for the case, for each line of the table; a line that
// cannot be read fails the test.
inline void addDisplayCaseRows()
{
    QTest::addColumn<DisplayCase>("displayCase");
    QFile file(QStringLiteral(DROPLINE_DISPLAY_CASES));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.errorString()));
    int lineNumber = 0;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('|'));
        QVERIFY2(
            columns.size() == 5,
            qPrintable(
                QStringLiteral("line %1 has %2 columns, not 5: %3").arg(lineNumber).arg(columns.size()).arg(line)));
        DisplayCase row;
        for (const QString &setting : columns[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (setting == QLatin1String("no-wayland-plugin"))
                row.withoutWaylandPlugin = true;
            else
                row.settings << setting;
        }
        for (const int column : {2, 3})
            QVERIFY2(QRegularExpression(QStringLiteral("^(none|xcb|wayland|xcb;wayland|offscreen)$"))
                         .match(columns[column].trimmed())
                         .hasMatch(),
                     qPrintable(QStringLiteral("line %1: \"%2\"").arg(lineNumber).arg(columns[column])));
        const auto systems = [](const QString &column) {
            return column.trimmed() == QLatin1String("none") ? QString() : column.trimmed();
        };
        row.answers = systems(columns[2]);
        row.opens = systems(columns[3]);
        row.toolkitWords = columns[4].trimmed();
        QTest::newRow(qPrintable(columns[0].trimmed())) << row;
    }
}
