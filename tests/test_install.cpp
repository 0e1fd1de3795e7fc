// Installing with `cmake --install` into a temporary root: the files a desktop needs, each where
// the desktop looks for it, the launcher and the AppStream file passing the desktop's own
// validators, and the names that tie them together resolving to installed files.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "support/installedtree.h"

namespace {

struct Outcome {
    int exitCode = -1;
    QString output; // standard output and error together
};

Outcome run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(" did not finish: ") + process.errorString()};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// The entries of a desktop file's [Desktop Entry] group.
QMap<QString, QString> desktopEntries(const QString &path)
{
    QMap<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            entries.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return entries;
}

// The text of each element of the AppStream file by its name (the last, where a name recurs),
// reading into the elements that only hold others.
QMap<QString, QString> metainfoElements(const QString &path)
{
    QMap<QString, QString> elements;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return elements;
    const QStringList containers{QStringLiteral("component"), QStringLiteral("screenshots"),
                                 QStringLiteral("screenshot"), QStringLiteral("provides")};
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || containers.contains(reader.name()))
            continue;
        const QString name = reader.name().toString();
        elements.insert(name, reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
    }
    if (reader.hasError())
        elements.insert(QStringLiteral("error"), reader.errorString());
    return elements;
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void treeHoldsTheDesktopsFiles();
    void programIsExecutable();
    void iconsAtEachSize_data();
    void iconsAtEachSize();
    void launcherIsValid();
    void launcherEntries_data();
    void launcherEntries();
    void launcherNamesInstalledFiles();
    void metainfoIsValid();
    void metainfoNamesTheLauncher();

private:
    QString installed(const QString &path) const { return root.filePath(QStringLiteral("usr/") + path); }

    QTemporaryDir root;
};

void InstallTest::initTestCase()
{
    QVERIFY(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), root.path());
    const Outcome install = run(
        QStringLiteral(CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), QStringLiteral("/usr")},
        environment);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

// Exactly these files and nothing more: no test, tool or library of the build.
void InstallTest::treeHoldsTheDesktopsFiles()
{
    QCOMPARE(filesUnder(root.path()), [] {
        QStringList files;
        for (const QString &file : installedFiles())
            files << QStringLiteral("usr/") + file;
        return files;
    }());
}

void InstallTest::programIsExecutable()
{
    const QFileInfo program(installed(QStringLiteral("bin/dropline")));
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());
    QVERIFY(program.permissions() & QFileDevice::ExeOther);
}

void InstallTest::iconsAtEachSize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : iconSizes)
        QTest::addRow("%dx%d", size, size) << size;
}

// The theme's folder for a size holds a picture of that size, with a transparent ground.
void InstallTest::iconsAtEachSize()
{
    QFETCH(int, size);
    const QImage icon(installed(iconPath(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
}

// desktop-file-validate prints hints as well as errors: the launcher gets neither.
void InstallTest::launcherIsValid()
{
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {installed(launcherPath())});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    QVERIFY2(validate.output.trimmed().isEmpty(), qPrintable(validate.output));
}

void InstallTest::launcherEntries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("an application") << "Type"
                                    << "Application";
    QTest::newRow("named as the window") << "Name"
                                         << "Dropline";
    QTest::newRow("a game for the board games menu") << "Categories"
                                                     << "Game;BoardGame;";
    QTest::newRow("the theme's icon") << "Icon" << appId;
    QTest::newRow("the program on the path, with no command line") << "Exec"
                                                                   << "dropline";
    QTest::newRow("no terminal") << "Terminal"
                                 << "false";
}

void InstallTest::launcherEntries()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(desktopEntries(installed(launcherPath())).value(key), value);
}

// The launcher's comment is one line, and its program and icon are the installed ones.
void InstallTest::launcherNamesInstalledFiles()
{
    const QMap<QString, QString> entries = desktopEntries(installed(launcherPath()));
    QVERIFY(!entries.value(QStringLiteral("Comment")).trimmed().isEmpty());
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + entries.value(QStringLiteral("Exec")))).isExecutable());
    for (const int size : iconSizes)
        QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png")
                                                .arg(size)
                                                .arg(entries.value(QStringLiteral("Icon"))))));
}

// Offline: the screenshot and home page are not fetched.
void InstallTest::metainfoIsValid()
{
    const Outcome validate =
        run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             QStringLiteral("--no-color"), installed(metainfoPath())});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
}

// The AppStream file's id is the name of its own file and the launcher's; it launches the
// installed launcher, provides the installed program and shows a screenshot.
void InstallTest::metainfoNamesTheLauncher()
{
    const QMap<QString, QString> elements = metainfoElements(installed(metainfoPath()));
    QVERIFY2(!elements.contains(QStringLiteral("error")), qPrintable(elements.value(QStringLiteral("error"))));
    const QString id = elements.value(QStringLiteral("id"));
    QCOMPARE(QFileInfo(metainfoPath()).fileName(), id + QStringLiteral(".metainfo.xml"));
    QCOMPARE(elements.value(QStringLiteral("launchable")), QFileInfo(launcherPath()).fileName());
    QCOMPARE(elements.value(QStringLiteral("name")), desktopEntries(installed(launcherPath())).value("Name"));
    QCOMPARE(elements.value(QStringLiteral("icon")), desktopEntries(installed(launcherPath())).value("Icon"));
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + elements.value(QStringLiteral("binary")))).isExecutable());
    QVERIFY(elements.value(QStringLiteral("image")).startsWith(QLatin1String("https://")));
    QVERIFY(elements.value(QStringLiteral("image")).endsWith(QLatin1String(".png")));
    QVERIFY(!elements.value(QStringLiteral("description")).isEmpty());
}

QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
