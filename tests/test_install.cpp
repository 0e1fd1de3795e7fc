// Installing with `cmake --install --strip` into a temporary prefix, as into ~/.local: the files a
// desktop needs, each where the desktop looks for it, the launcher and the AppStream file passing
// the desktop's own validators, the names that tie them together resolving to installed files, and
// the program stripped and hardened as a distribution's would be: what shows in the program read
// from it, the rest from the flags the build compiled it with.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "support/installedtree.h"
#include "support/neededtool.h"
#include "support/toolrun.h"

namespace {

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

// Installs the build under the prefix, stripped, as the README does.
Outcome install(const QString &prefix)
{
    return run(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                               QStringLiteral("--strip"), QStringLiteral("--prefix"), prefix});
}

// The program and its arguments on a launcher's Exec line, read by the desktop entry rules: the
// value's own escapes first, then the quoting of each argument, then %% for a %.
QStringList execArguments(const QString &exec)
{
    QString value;
    for (qsizetype at = 0; at < exec.size(); ++at) {
        if (exec[at] == QLatin1Char('\\') && at + 1 < exec.size()) {
            const QChar next = exec[++at];
            value += next == QLatin1Char('s') ? QChar(QLatin1Char(' ')) : next;
        } else {
            value += exec[at];
        }
    }
    QStringList arguments;
    QString argument;
    bool quoted = false, started = false;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar c = value[at];
        if (quoted && c == QLatin1Char('\\') && at + 1 < value.size()) {
            argument += value[++at];
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            started = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (started)
                arguments << argument;
            argument.clear();
            started = false;
        } else {
            argument += c;
            started = true;
        }
    }
    if (started)
        arguments << argument;
    for (QString &each : arguments)
        each.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void treeHoldsTheDesktopsFiles();
    void programIsExecutable();
    void programIsStripped_data();
    void programIsStripped();
    void programIsHardened();
    void programIsBuiltFortified();
    void compressedDocuments_data();
    void compressedDocuments();
    void iconsAtEachSize_data();
    void iconsAtEachSize();
    void launcherIsValid();
    void launcherEntries_data();
    void launcherEntries();
    void launcherNamesInstalledFiles();
    void launcherQuotesAPrefixWithSpecialCharacters();
    void metainfoIsValid();
    void metainfoNamesTheLauncher();
    void installedTwiceIsRemovedWhole();

private:
    QString installed(const QString &path) const { return root.filePath(path); }
    QString program() const { return installed(QStringLiteral("bin/dropline")); }

    QTemporaryDir root;
};

void InstallTest::initTestCase()
{
    QVERIFY(root.isValid());
    const Outcome installed = install(root.path());
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
}

// Exactly these files and nothing more: no test, tool or library of the build.
void InstallTest::treeHoldsTheDesktopsFiles()
{
    QCOMPARE(filesUnder(root.path()), installedFiles(QStringLiteral("bin")));
}

void InstallTest::programIsExecutable()
{
    const QFileInfo program(this->program());
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());
    QVERIFY(program.permissions() & QFileDevice::ExeOther);
}

// clang-format off
void InstallTest::programIsStripped_data()
{
    QTest::addColumn<QString>("section");
    QTest::newRow("no symbol table") << ".symtab";
    QTest::newRow("no debugging data") << ".debug_info";
    QTest::newRow("no line tables") << ".debug_line";
    QTest::newRow("no compiler's comment") << ".comment";
    QTest::newRow("no bare note") << ".note";
}
// clang-format on

// As Debian strips a program: what only a debugger or nobody reads is gone.
void InstallTest::programIsStripped()
{
    QFETCH(QString, section);
    const Outcome sections =
        run(QStringLiteral("readelf"), {QStringLiteral("--section-headers"), QStringLiteral("--wide"), program()});
    QVERIFY2(sections.exitCode == 0, qPrintable(sections.output));
    QVERIFY2(sections.output.contains(QLatin1String(".text")), qPrintable(sections.output));
    const QRegularExpression named(QStringLiteral("\\] ") + QRegularExpression::escape(section) + QStringLiteral(" "));
    QVERIFY2(!named.match(sections.output).hasMatch(), qPrintable(sections.output));
}

// Position-independent, its relocations made read-only and bound at start-up, its stack guarded
// (the guard's failure is called from the program), and no RUNPATH: the installed program finds Qt
// where the system keeps it. What Debian's hardening-check reads from a binary.
void InstallTest::programIsHardened()
{
    const Outcome symbols =
        run(QStringLiteral("readelf"), {QStringLiteral("--dyn-syms"), QStringLiteral("--wide"), program()});
    QVERIFY2(symbols.exitCode == 0, qPrintable(symbols.output));
    QVERIFY2(symbols.output.contains(
                 QRegularExpression(QStringLiteral(" __stack_chk_fail(@|$)"), QRegularExpression::MultilineOption)),
             "no stack protector: __stack_chk_fail is not called");
    const Outcome headers =
        run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--program-headers"), program()});
    QVERIFY2(headers.exitCode == 0, qPrintable(headers.output));
    QVERIFY2(headers.output.contains(QLatin1String("GNU_RELRO")), qPrintable(headers.output));
    QVERIFY2(
        headers.output.contains(QRegularExpression(QStringLiteral("\\(FLAGS_1\\) +Flags: .*\\bNOW\\b.*\\bPIE\\b"))),
        qPrintable(headers.output));
    QVERIFY2(!headers.output.contains(QLatin1String("RUNPATH")), qPrintable(headers.output));
    QVERIFY2(!headers.output.contains(QLatin1String("RPATH")), qPrintable(headers.output));
}

// What the program cannot show: its fortified calls are checked versions of the C library's only
// where the compiler knows the size of the destination, which the C++ containers' copies never
// let it, so the program holds no sign of them. Every source of the program (the core, the
// windows and main) was compiled with _FORTIFY_SOURCE=2, the stack protector and the optimizer the
// fortification needs, and nothing later on its command line takes them back.
void InstallTest::programIsBuiltFortified()
{
    // The debug build goes without the optimizer, and the checked build without the fortified
    // calls, which would bypass AddressSanitizer's own checks of the same calls.
    QFile cache(QStringLiteral(BUILD_DIR "/CMakeCache.txt"));
    QVERIFY(cache.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString settings = QString::fromUtf8(cache.readAll());
    if (settings.contains(
            QRegularExpression(QStringLiteral("^CMAKE_BUILD_TYPE:\\w+=Debug$"), QRegularExpression::MultilineOption)) ||
        settings.contains(
            QRegularExpression(QStringLiteral("^DROPLINE_SANITIZE:\\w+=ON$"), QRegularExpression::MultilineOption)))
        QSKIP("a debug or checked build, which is not built fortified");
    QFile commands(QStringLiteral(BUILD_DIR "/compile_commands.json"));
    QVERIFY2(commands.open(QIODevice::ReadOnly), "the build wrote no compile_commands.json");
    const QJsonArray entries = QJsonDocument::fromJson(commands.readAll()).array();
    QStringList checked;
    const QRegularExpression programsOwn(
        QStringLiteral("CMakeFiles/(game|opponent|ui|ui_resources_\\d+|dropline)\\.dir/"));
    for (const QJsonValue &entry : entries) {
        const QString command = entry[QLatin1String("command")].toString();
        if (!programsOwn.match(command).hasMatch())
            continue;
        checked << entry[QLatin1String("file")].toString();
        // The last of each kind of flag is the one that holds.
        const auto last = [&](const QString &pattern) {
            QString found;
            for (auto match = QRegularExpression(pattern).globalMatch(command); match.hasNext();)
                found = match.next().captured(0).trimmed();
            return found;
        };
        const QString file = entry[QLatin1String("file")].toString();
        QVERIFY2(last(QStringLiteral(" -[DU]_FORTIFY_SOURCE(=\\S*)?")) == QLatin1String("-D_FORTIFY_SOURCE=2"),
                 qPrintable(file + QLatin1Char('\n') + command));
        QVERIFY2(last(QStringLiteral(" -f(no-)?stack-protector(-\\w+)?")) == QLatin1String("-fstack-protector-strong"),
                 qPrintable(file + QLatin1Char('\n') + command));
        const QString optimized = last(QStringLiteral(" -O\\S*"));
        QVERIFY2(!optimized.isEmpty() && optimized != QLatin1String("-O0"),
                 qPrintable(file + QLatin1Char('\n') + command));
    }
    QVERIFY2(checked.filter(QStringLiteral("/game/")).size() > 0 &&
                 checked.filter(QStringLiteral("/opponent/")).size() > 0 &&
                 checked.filter(QStringLiteral("ui/main.cpp")).size() == 1,
             qPrintable(checked.join(QLatin1Char('\n'))));
}

// clang-format off
void InstallTest::compressedDocuments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("manual page, section 6") << manualPath() << "^\\.TH DROPLINE 6 ";
    QTest::newRow("changelog, latest entry first")
        << changelogPath() << QStringLiteral("^dropline \\(%1\\) ").arg(QLatin1String(PROJECT_VERSION));
}
// clang-format on

// Readable through gzip, and with no name or time of their own in the gzip header (byte 3 holds
// the flags, bytes 4 to 7 the time), so that the same source gives the same bytes.
void InstallTest::compressedDocuments()
{
    QFETCH(QString, path);
    QFETCH(QString, firstLine);
    const Outcome text =
        run(QStringLiteral("gzip"), {QStringLiteral("--decompress"), QStringLiteral("--stdout"), installed(path)});
    QVERIFY2(text.exitCode == 0, qPrintable(text.output));
    QVERIFY2(text.output.contains(QRegularExpression(firstLine)), qPrintable(text.output.left(200)));
    QFile file(installed(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(10);
    QCOMPARE(header.size(), 10);
    QCOMPARE(header[3] & 0x08, 0); // no file name
    QCOMPARE(header.mid(4, 4), QByteArray(4, '\0'));
    QCOMPARE(static_cast<unsigned char>(header[8]), 2); // compressed as hard as gzip can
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
    DROPLINE_NEED_TOOL("desktop-file-validate", "desktop-file-utils");
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {installed(launcherPath())});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    QVERIFY2(validate.output.trimmed().isEmpty(), qPrintable(validate.output));
}

// clang-format off
void InstallTest::launcherEntries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("an application") << "Type" << "Application";
    QTest::newRow("named as the window") << "Name" << "Dropline";
    QTest::newRow("a game for the board games menu") << "Categories" << "Game;BoardGame;";
    QTest::newRow("the theme's icon") << "Icon" << appId;
    QTest::newRow("the installed program by its whole path, with no command line") << "Exec" << program();
    QTest::newRow("no terminal") << "Terminal" << "false";
    QTest::newRow("the window's class under X") << "StartupWMClass" << "Dropline";
}
// clang-format on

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
    QVERIFY(QFileInfo(entries.value(QStringLiteral("Exec"))).isExecutable());
    for (const int size : iconSizes)
        QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png")
                                                .arg(size)
                                                .arg(entries.value(QStringLiteral("Icon"))))));
}

// Under a prefix whose path has characters the launcher's Exec must quote, Exec still reads as the
// installed program alone.
void InstallTest::launcherQuotesAPrefixWithSpecialCharacters()
{
    const QTemporaryDir unusual(QDir::tempPath() + QStringLiteral("/a prefix's \"$HOME\" at 100% XXXXXX"));
    QVERIFY(unusual.isValid());
    const Outcome installed = install(unusual.path());
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
    const QString launcher = unusual.filePath(launcherPath());
    const QString exec = desktopEntries(launcher).value(QStringLiteral("Exec"));
    QCOMPARE(execArguments(exec), QStringList{unusual.filePath(QStringLiteral("bin/dropline"))});
    DROPLINE_NEED_TOOL("desktop-file-validate", "desktop-file-utils");
    const Outcome validate = run(QStringLiteral("desktop-file-validate"), {launcher});
    QVERIFY2(validate.exitCode == 0 && validate.output.trimmed().isEmpty(), qPrintable(validate.output));
}

// Offline: the screenshot and home page are not fetched.
void InstallTest::metainfoIsValid()
{
    DROPLINE_NEED_TOOL("appstreamcli", "appstream");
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

// Installed twice into one prefix, as a player updating the game does, and then removed as the
// README removes it: the files in the manifest, then the folders in the list beside it, those the
// first install made among them although the second found them there.
void InstallTest::installedTwiceIsRemovedWhole()
{
    const QTemporaryDir account;
    QVERIFY(account.isValid());
    const QString prefix = account.filePath(QStringLiteral(".local"));
    for (int time = 1; time <= 2; ++time) {
        const Outcome installed = install(prefix);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
    }
    auto listed = [](const char *name) {
        QFile list(QStringLiteral(BUILD_DIR "/") + QLatin1String(name));
        return list.open(QIODevice::ReadOnly | QIODevice::Text)
                   ? QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    };
    const QStringList files = listed("install_manifest.txt"), folders = listed("install_folders.txt");
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QVERIFY2(QFile::remove(file), qPrintable(file));
    for (const QString &folder : folders)
        QDir().rmdir(folder); // one that is not empty stays, as under rmdir --ignore-fail-on-non-empty
    QCOMPARE(entriesUnder(account.path()), QStringList());
}

QTEST_GUILESS_MAIN(InstallTest)
#include "test_install.moc"
