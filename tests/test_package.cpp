// The .deb that CPack makes: its control fields, with the dependencies dpkg-shlibdeps read from
// the program, the same files as an install, and the packaged program, unpacked into a temporary
// root, opening its window offscreen and ending cleanly when that is closed.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/installedtree.h"
#include "support/proberun.h"

namespace {

struct Outcome {
    int exitCode = -1;
    QString output; // standard output, then standard error
};

Outcome run(const QString &program, const QStringList &arguments, const QString &workingFolder = {})
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(" did not finish: ") + process.errorString()};
    return {process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())};
}

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlFields_data();
    void controlFields();
    void dependsOnQt_data();
    void dependsOnQt();
    void holdsTheInstalledFiles();
    void packagedProgramOpensAndCloses();

private:
    QString field(const QString &name) const;

    QTemporaryDir output, root;
    QString package;
};

void PackageTest::initTestCase()
{
    QVERIFY(output.isValid() && root.isValid());
    const Outcome cpack = run(QStringLiteral(CPACK_COMMAND),
                              {QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake"),
                               QStringLiteral("-B"), output.path()},
                              QStringLiteral(BUILD_DIR));
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList packages = QDir(output.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    package = output.filePath(packages.first());
    const Outcome unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root.path()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
}

QString PackageTest::field(const QString &name) const
{
    return run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), package, name}).output.trimmed();
}

void PackageTest::controlFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("package") << "Package"
                             << "dropline";
    QTest::newRow("section") << "Section"
                             << "games";
    QTest::newRow("maintainer, the project's own address")
        << "Maintainer" << QStringLiteral("The Dropline Project <%1>").arg(QLatin1String(DROPLINE_EMAIL));
    QTest::newRow("version") << "Version" << PROJECT_VERSION;
    QTest::newRow("summary") << "Description" << PROJECT_DESCRIPTION;
}

void PackageTest::controlFields()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // The description's first line is its summary.
    QCOMPARE(field(name).section(QLatin1Char('\n'), 0, 0), value);
}

void PackageTest::dependsOnQt_data()
{
    QTest::addColumn<QString>("library");
    for (const char *library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6", "libc6"})
        QTest::newRow(library) << library;
}

// Read from the program's own libraries, each a package with its least version.
void PackageTest::dependsOnQt()
{
    QFETCH(QString, library);
    const QStringList depends = field(QStringLiteral("Depends")).split(QStringLiteral(", "));
    const QStringList matching = depends.filter(QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(library) + QStringLiteral(" \\(>= [0-9][^)]*\\)$")));
    QVERIFY2(matching.size() == 1, qPrintable(depends.join(QStringLiteral(", "))));
}

void PackageTest::holdsTheInstalledFiles()
{
    QStringList expected;
    for (const QString &file : installedFiles())
        expected << QStringLiteral("usr/") + file;
    QCOMPARE(filesUnder(root.path()), expected);
}

void PackageTest::packagedProgramOpensAndCloses()
{
    const QString program = root.filePath(QStringLiteral("usr/bin/dropline"));
    const ScratchFolders folders;
    QVERIFY(folders.isValid());
    const ProbeRun probed = runWithProbe(program, folders);
    const QString fault = wholeRunFault(probed, program);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(PackageTest)
#include "test_package.moc"
