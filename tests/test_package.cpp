// The .deb that CPack makes under a group-writable umask: its control fields, with the dependencies
// dpkg-shlibdeps read from the program and the fonts it asks for, Debian's modes, the same files as
// an install with the program where Debian puts a game, no complaint from lintian, the launcher's
// validator or AppStream's, and the packaged program, unpacked into a temporary root, opening its
// window offscreen and ending cleanly when that is closed; and the same .deb, byte for byte, from a
// build of the same source in another folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

#include "support/installedtree.h"
#include "support/neededtool.h"
#include "support/proberun.h"
#include "support/toolrun.h"

namespace {

// The lines of a checker's report that start with one of its severities ("E", "W", ...), less
// those that name a tag allowed on purpose.
QStringList reported(const QString &output, const QString &severities, const QStringList &allowed = {})
{
    QStringList lines;
    const QRegularExpression severity(QStringLiteral("^[%1]: ").arg(severities));
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (severity.match(line).hasMatch() &&
            std::none_of(allowed.begin(), allowed.end(), [&](const QString &tag) { return line.contains(tag); }))
            lines << line;
    return lines;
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
    void dependsOnFonts_data();
    void dependsOnFonts();
    void modesAreDebians();
    void holdsTheInstalledFiles();
    void lintianReportsNoErrorOrWarning();
    void launcherIsValid();
    void launcherRunsThePackagedProgram();
    void metainfoIsValid();
    void packagedProgramOpensAndCloses();
    void sameFromABuildFolderElsewhere();

private:
    QString field(const QString &name) const;
    QString packaged(const QString &path) const { return root.filePath(QStringLiteral("usr/") + path); }

    QTemporaryDir output, root;
    QString package;
};

// Packaged under the umask 002, common where each user has a group of their own, under which the
// package's folders and members would be writable by the group if CPack took their modes from it.
void PackageTest::initTestCase()
{
    QVERIFY(output.isValid() && root.isValid());
    const mode_t umaskBefore = umask(0002);
    const Outcome cpack = run(QStringLiteral(CPACK_COMMAND),
                              {QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake"),
                               QStringLiteral("-B"), output.path()},
                              QStringLiteral(BUILD_DIR));
    umask(umaskBefore);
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

// clang-format off
void PackageTest::controlFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("package") << "Package" << "dropline";
    QTest::newRow("section") << "Section" << "games";
    QTest::newRow("maintainer, the project's own address")
        << "Maintainer" << QStringLiteral("The Dropline Project <%1>").arg(QLatin1String(DROPLINE_EMAIL));
    QTest::newRow("version") << "Version" << PROJECT_VERSION;
    QTest::newRow("summary") << "Description" << PROJECT_DESCRIPTION;
    QTest::newRow("Qt's Wayland plugin, Qt's translations and a font for Chinese and Japanese recommended")
        << "Recommends" << "qt6-wayland, qt6-translations-l10n, fonts-noto-cjk";
}
// clang-format on

void PackageTest::controlFields()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // The description's first line is its summary.
    QCOMPARE(field(name).section(QLatin1Char('\n'), 0, 0), value);
}

// clang-format off
void PackageTest::dependsOnQt_data()
{
    QTest::addColumn<QString>("library");
    for (const char *library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6", "libc6"})
        QTest::newRow(library) << library;
}
// clang-format on

// Read from the program's own libraries, each a package with its least version.
void PackageTest::dependsOnQt()
{
    QFETCH(QString, library);
    const QStringList depends = field(QStringLiteral("Depends")).split(QStringLiteral(", "));
    const QStringList matching = depends.filter(QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(library) + QStringLiteral(" \\(>= [0-9][^)]*\\)$")));
    QVERIFY2(matching.size() == 1, qPrintable(depends.join(QStringLiteral(", "))));
}

// clang-format off
void PackageTest::dependsOnFonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("Liberation, for the result in Times New Roman's measure") << "fonts-liberation2";
    QTest::newRow("a proportional sans-serif, for the menus and buttons") << "fonts-dejavu-core";
}
// clang-format on

// Any version: the program asks fontconfig for the faces, not for a file.
void PackageTest::dependsOnFonts()
{
    QFETCH(QString, font);
    const QStringList depends = field(QStringLiteral("Depends")).split(QStringLiteral(", "));
    QVERIFY2(depends.contains(font), qPrintable(depends.join(QStringLiteral(", "))));
}

// The program in /usr/games, as Debian's policy puts a game; everything else as an install puts it.
// Every folder rwxr-xr-x and every file rw-r--r-- or, the program, rwxr-xr-x, owned by root; and
// the members of the outer archive rw-r--r--, as dpkg-deb makes them.
void PackageTest::modesAreDebians()
{
    const Outcome contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), package});
    QVERIFY2(contents.exitCode == 0, qPrintable(contents.output));
    for (const QString &line : contents.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString mode = line.section(QLatin1Char(' '), 0, 0), owner = line.section(QLatin1Char(' '), 1, 1);
        const QString path = line.section(QLatin1Char(' '), -1);
        const QString expected = path.endsWith(QLatin1Char('/'))                 ? QStringLiteral("drwxr-xr-x")
                                 : path == QLatin1String("./usr/games/dropline") ? QStringLiteral("-rwxr-xr-x")
                                                                                 : QStringLiteral("-rw-r--r--");
        QVERIFY2(mode == expected && owner == QLatin1String("root/root"), qPrintable(line));
    }
    const Outcome members = run(QStringLiteral("ar"), {QStringLiteral("tv"), package});
    QVERIFY2(members.exitCode == 0, qPrintable(members.output));
    const QStringList lines = members.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QLatin1String("rw-r--r-- 0/0 ")), qPrintable(members.output));
}

void PackageTest::holdsTheInstalledFiles()
{
    QStringList expected;
    for (const QString &file : installedFiles(QStringLiteral("games")))
        expected << QStringLiteral("usr/") + file;
    QCOMPARE(filesUnder(root.path()), expected);
}

// Debian's own checks, at their most exacting: no error and no warning. The notes below those
// (I:, P:, X:) are shown when the test fails, to help, but do not fail it: the checked build's
// program has one, as it goes without fortified calls (hardening-no-fortify-functions).
void PackageTest::lintianReportsNoErrorOrWarning()
{
    DROPLINE_NEED_TOOL("lintian", "lintian");
    const Outcome lintian = run(QStringLiteral("lintian"), {QStringLiteral("--pedantic"), QStringLiteral("--info"),
                                                            QStringLiteral("--display-experimental"), package});
    QVERIFY2(reported(lintian.output, QStringLiteral("EW")).isEmpty(), qPrintable(lintian.output));
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.output));
}

// desktop-file-validate prints hints as well as errors: the packaged launcher gets neither.
void PackageTest::launcherIsValid()
{
    DROPLINE_NEED_TOOL("desktop-file-validate", "desktop-file-utils");
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {packaged(launcherPath())});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    QVERIFY2(validate.output.trimmed().isEmpty(), qPrintable(validate.output));
}

void PackageTest::launcherRunsThePackagedProgram()
{
    QFile launcher(packaged(launcherPath()));
    QVERIFY(launcher.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(launcher.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Exec="))), QStringList{"Exec=/usr/games/dropline"});
}

// At the pedantic level too. The one note allowed: the id's capital letter, which the launcher's
// file name, the icon's and the Wayland app id all share, as reverse-domain ids of applications
// commonly have it.
void PackageTest::metainfoIsValid()
{
    DROPLINE_NEED_TOOL("appstreamcli", "appstream");
    const Outcome validate = run(QStringLiteral("appstreamcli"),
                                 {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"),
                                  QStringLiteral("--no-color"), packaged(metainfoPath())});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    QVERIFY2(
        reported(validate.output, QStringLiteral("EWIP"), {QStringLiteral("cid-contains-uppercase-letter")}).isEmpty(),
        qPrintable(validate.output));
}

void PackageTest::packagedProgramOpensAndCloses()
{
    const QString program = packaged(QStringLiteral("games/dropline"));
    const ScratchFolders folders;
    QVERIFY(folders.isValid());
    const ProbeRun probed = runWithProbe(program, folders);
    const QString fault = wholeRunFault(probed, program);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Built again in a folder outside the source, of another name and length, with the same settings,
// the package is the same, byte for byte, as Debian's reproducible builds ask: no folder of a build
// reaches its files. The settings are those of this build's cache, less its tests.
void PackageTest::sameFromABuildFolderElsewhere()
{
    if (QStringLiteral(DROPLINE_SANITIZE_BUILD) == QLatin1String("ON"))
        QSKIP("the checked build's program is not the one packaged: the plain build checks this");
    const QTemporaryDir elsewhere(QDir::tempPath() + QStringLiteral("/dropline-built-elsewhere-XXXXXX"));
    QVERIFY(elsewhere.isValid());
    const QString build = elsewhere.filePath(QStringLiteral("out-of-tree"));

    // Every setting given to this build, as an initial cache: the values are taken as they are.
    QFile cache(QStringLiteral(BUILD_DIR "/CMakeCache.txt")),
        settings(elsewhere.filePath(QStringLiteral("settings.cmake")));
    QVERIFY(cache.open(QIODevice::ReadOnly | QIODevice::Text) && settings.open(QIODevice::WriteOnly));
    const QRegularExpression entry(QStringLiteral("^([A-Za-z_][A-Za-z0-9_.+-]*):(BOOL|STRING|PATH|FILEPATH)=(.*)$"));
    for (const QString &line : QString::fromUtf8(cache.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch() && !match.captured(3).contains(QLatin1String(BUILD_DIR)) &&
            match.captured(1) != QLatin1String("BUILD_TESTING"))
            settings.write(QStringLiteral("set(%1 [==[%3]==] CACHE %2 \"\")\n")
                               .arg(match.captured(1), match.captured(2), match.captured(3))
                               .toUtf8());
    }
    settings.close();
    ToolSetup slow;
    slow.seconds = 1200;
    const Outcome configured =
        run(QStringLiteral(CMAKE_COMMAND),
            {QStringLiteral("-C"), settings.fileName(), QStringLiteral("-S"), QStringLiteral(PROJECT_SOURCE_DIR),
             QStringLiteral("-B"), build, QStringLiteral("-DBUILD_TESTING=OFF")},
            slow);
    QVERIFY2(configured.exitCode == 0, qPrintable(configured.output));
    const Outcome built =
        run(QStringLiteral(CMAKE_COMMAND),
            {QStringLiteral("--build"), build, QStringLiteral("--parallel"), QStringLiteral("4")}, slow);
    QVERIFY2(built.exitCode == 0, qPrintable(built.output));
    const QString output = elsewhere.filePath(QStringLiteral("package"));
    const mode_t umaskBefore = umask(0002);
    slow.workingFolder = build;
    const Outcome cpack = run(QStringLiteral(CPACK_COMMAND), {QStringLiteral("-B"), output}, slow);
    umask(umaskBefore);
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList packages = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    const QString again = QDir(output).filePath(packages.first());
    QCOMPARE(QFileInfo(again).fileName(), QFileInfo(package).fileName());

    // Where they differ, the files that do.
    QFile first(package), second(again);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    if (first.readAll() == second.readAll())
        return;
    const QTemporaryDir unpacked;
    const QString other = unpacked.filePath(QStringLiteral("root"));
    QVERIFY(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), again, other}).exitCode == 0);
    QStringList differing;
    for (const QString &file : filesUnder(root.path())) {
        QFile mine(root.filePath(file)), theirs(QDir(other).filePath(file));
        if (!mine.open(QIODevice::ReadOnly) || !theirs.open(QIODevice::ReadOnly) || mine.readAll() != theirs.readAll())
            differing << file;
    }
    QFAIL(qPrintable(QStringLiteral("the package built in %1 differs from this build's, in: %2")
                         .arg(build, differing.isEmpty() ? QStringLiteral("its control files or modes")
                                                         : differing.join(QLatin1String(", ")))));
}

QTEST_GUILESS_MAIN(PackageTest)
#include "test_package.moc"
