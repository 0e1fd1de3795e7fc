// The game keeps no settings and writes no file: a whole run, with a game played and both
// dialogs opened, leaves the home folder, the XDG folders, the folder for temporary files and the
// working folder as empty as it found them.

#include <QTest>

#include <algorithm>

#include "support/installedtree.h"
#include "support/proberun.h"

class WritesNoFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeRunLeavesTheFoldersEmpty_data();
    void wholeRunLeavesTheFoldersEmpty();

private:
    ScratchFolders folders;
};

// One whole run, whose traces every row then looks for.
void WritesNoFileTest::initTestCase()
{
    QVERIFY(folders.isValid());
    const ProbeRun probed = runWithProbe(QStringLiteral(DROPLINE_PROGRAM), folders);
    const QString fault = wholeRunFault(probed, QStringLiteral(DROPLINE_PROGRAM));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void WritesNoFileTest::wholeRunLeavesTheFoldersEmpty_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("systemCaches"); // entries there that are not the program's
    QTest::newRow("HOME") << "HOME" << QStringList();
    QTest::newRow("XDG_CONFIG_HOME") << "XDG_CONFIG_HOME" << QStringList();
    QTest::newRow("XDG_DATA_HOME") << "XDG_DATA_HOME" << QStringList();
    // fontconfig keeps its own cache of the fonts it scanned here, where the system's cache is
    // missing or out of date.
    QTest::newRow("XDG_CACHE_HOME") << "XDG_CACHE_HOME" << QStringList{QStringLiteral("fontconfig/")};
    QTest::newRow("XDG_STATE_HOME") << "XDG_STATE_HOME" << QStringList();
    QTest::newRow("XDG_RUNTIME_DIR") << "XDG_RUNTIME_DIR" << QStringList();
    QTest::newRow("TMPDIR") << "TMPDIR" << QStringList();
    QTest::newRow("working folder") << "work" << QStringList();
}

void WritesNoFileTest::wholeRunLeavesTheFoldersEmpty()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, systemCaches);
    QStringList written = entriesUnder(folders.path(folder));
    written.removeIf([&](const QString &entry) {
        return std::any_of(systemCaches.begin(), systemCaches.end(),
                           [&](const QString &cache) { return entry.startsWith(cache); });
    });
    QVERIFY2(written.isEmpty(), qPrintable(QStringLiteral("written: ") + written.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(WritesNoFileTest)
#include "test_writesnofile.moc"
