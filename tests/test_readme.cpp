// The README's commands, and those of the pages under docs/ that it links, read from their shell
// blocks, kept true: each is run as written from the top of a tree whose build/ is this build, or
// in a shorter form where the written one takes minutes, or is named here with the reason it is
// not run. A command the pages gain or lose fails the check until it is listed here, every package
// the set-up script installs is named in them, and every page is linked from the README and every
// link leads to a file. Some of their figures are checked too: the build folder's size, and the
// replay tool's keys in the order a real run prints them.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/installedtree.h"
#include "support/toolrun.h"

namespace {

struct Command {
    const char *written;  // as the README shows it
    const char *run;      // what the check runs: nullptr for the command as written, "" for none
    const char *why;      // why it is run otherwise, or not at all
    const char *expected; // a pattern the output must match, if any
};

const Command commands[] = {
    {"bash tools/setup.sh play", "", "installs and builds: test_setup runs it, the wrong ways too", nullptr},
    {"bash tools/setup.sh test", "", "installs and builds: it is the command that runs this check", nullptr},
    {"cmake --install build --strip --prefix ~/.local", nullptr, nullptr, nullptr},
    {"xargs -r -d '\\n' rm -f < build/install_manifest.txt", nullptr, nullptr, nullptr},
    {"xargs -r -d '\\n' rmdir --ignore-fail-on-non-empty < build/install_folders.txt", nullptr, nullptr, nullptr},
    {"(cd build && cpack) && $(command -v sudo) apt install ./build/dropline_*.deb", "",
     "installs for the whole system: test_package and test_setup make the package", nullptr},
    {"appstreamcli validate --pedantic --no-net packaging/org.example.Dropline.metainfo.xml", nullptr, nullptr,
     "cid-contains-uppercase-letter.*\\n\\s*\\S+ Validation was successful: pedantic: 1"},
    {"echo '{\"level\":\"difficult\",\"ops\":[{\"op\":\"switch\"},{\"op\":\"col\",\"c\":3}]}' | "
     "build/tools/replay/dropline-replay",
     nullptr, nullptr, "^\\{\"script\":0\\}\\n(\\{[^\\n]*\\}\\n){2}$"},
    {"build/tools/selfplay/dropline-selfplay --games 1000000 --seed 1",
     "build/tools/selfplay/dropline-selfplay --games 1000 --seed 1", "a million games take a minute", nullptr},
    {"build/bench/dropline-bench --benchmark_repetitions=7",
     "build/bench/dropline-bench --benchmark_repetitions=1 --benchmark_min_time=0.001",
     "seven full repetitions take a minute", "BM_ComputerTurn"},
    {"QT_QPA_PLATFORM=offscreen build/bench/dropline-movebench -iterations 3000",
     "QT_QPA_PLATFORM=offscreen build/bench/dropline-movebench -iterations 1", "3000 iterations take half a minute",
     "RESULT"},
};

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The README and the pages under docs/, by their paths from the top of the tree.
QStringList pages()
{
    QStringList found{QStringLiteral("README.md")};
    for (const QString &page :
         QDir(QStringLiteral(PROJECT_SOURCE_DIR "/docs")).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        found << QStringLiteral("docs/") + page;
    return found;
}

// All their text, one after the other.
QString allPages()
{
    QString text;
    for (const QString &page : pages())
        text += readFile(QStringLiteral(PROJECT_SOURCE_DIR "/") + page) + QLatin1Char('\n');
    return text;
}

// The lines of the pages' sh blocks, a line ending in a backslash joined to the next.
QStringList readmeCommands()
{
    QStringList found;
    bool inBlock = false;
    QString pending;
    for (const QString &line : allPages().split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            inBlock = !inBlock && line == QLatin1String("```sh");
            continue;
        }
        if (!inBlock || line.trimmed().isEmpty())
            continue;
        pending += line.trimmed();
        if (pending.endsWith(QLatin1Char('\\'))) {
            pending.chop(1);
            if (!pending.endsWith(QLatin1Char(' ')))
                pending += QLatin1Char(' ');
            continue;
        }
        found << pending;
        pending.clear();
    }
    return found;
}

const Command *known(const QString &written)
{
    for (const Command &command : commands)
        if (written == QLatin1String(command.written))
            return &command;
    return nullptr;
}

} // namespace

class ReadmeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCommandIsListedHere();
    void commandWorks_data();
    void commandWorks();
    void commandsLeaveTheHomeAsItWas();
    void installIsRemovedAgain_data();
    void installIsRemovedAgain();
    void everyPackageIsNamed();
    void everyPageIsLinked();
    void buildFolderSize();
    void replayKeysInTheirOrder();

private:
    Outcome runAtTop(const QString &command, const QString &home) const;
    Outcome runAtTop(const QString &command) const { return runAtTop(command, home.path()); }
    // The README's install command, and the commands that remove what it installed.
    QString installCommand() const;
    QStringList removalCommands() const;

    QStringList written;
    QTemporaryDir top, home;
};

// The tree's top: its folders, and this build as build/.
void ReadmeTest::initTestCase()
{
    written = readmeCommands();
    QVERIFY(!written.isEmpty());
    QVERIFY(top.isValid() && home.isValid());
    const QDir source(QStringLiteral(PROJECT_SOURCE_DIR));
    for (const QString &entry : source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!entry.startsWith(QLatin1String("build")))
            QVERIFY(QFile::link(source.filePath(entry), top.filePath(entry)));
    QVERIFY(QFile::link(QStringLiteral(BUILD_DIR), top.filePath(QStringLiteral("build"))));
}

Outcome ReadmeTest::runAtTop(const QString &command, const QString &home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    ToolSetup setup;
    setup.workingFolder = top.path();
    setup.environment = environment;
    return run(QStringLiteral("bash"), {QStringLiteral("-c"), command}, setup);
}

void ReadmeTest::everyCommandIsListedHere()
{
    for (const QString &command : written)
        QVERIFY2(known(command),
                 qPrintable(QStringLiteral("the README shows a command this check does not know; say in "
                                           "tests/test_readme.cpp how it is checked:\n") +
                            command));
    for (const Command &command : commands)
        QVERIFY2(written.contains(QLatin1String(command.written)),
                 qPrintable(QStringLiteral("no longer in the README:\n") + QLatin1String(command.written)));
}

void ReadmeTest::commandWorks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    for (const Command &command : commands) {
        const QString run = command.run ? QLatin1String(command.run) : QLatin1String(command.written);
        if (run.isEmpty() || run == installCommand() || removalCommands().contains(run))
            continue; // not run, or run by installIsRemovedAgain
        QTest::newRow(command.written) << run << QString::fromLatin1(command.expected);
    }
}

void ReadmeTest::commandWorks()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    const Outcome outcome = runAtTop(command);
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.output));
    if (!expected.isEmpty())
        QVERIFY2(QRegularExpression(expected).match(outcome.output).hasMatch(), qPrintable(outcome.output));
}

// The commands above ran with this home: none wrote anything there, not even a font cache, which
// fontconfig writes in the home when the system's cache is out of date.
void ReadmeTest::commandsLeaveTheHomeAsItWas()
{
    const QStringList left = entriesUnder(home.path());
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left in the home:\n") + left.join(QLatin1Char('\n'))));
}

QString ReadmeTest::installCommand() const
{
    const QStringList found = QStringList(written).filter(QStringLiteral("cmake --install"));
    return found.size() == 1 ? found.first() : QString();
}

QStringList ReadmeTest::removalCommands() const
{
    return QStringList(written).filter(QRegularExpression(QStringLiteral("< build/install_\\w+\\.txt$")));
}

void ReadmeTest::installIsRemovedAgain_data()
{
    QTest::addColumn<QStringList>("before"); // folders end in "/"
    QTest::newRow("a new account, with no ~/.local") << QStringList{};
    QTest::newRow("an account in use: ~/.local, an empty ~/.local/bin and a launcher of its own")
        << QStringList{".local/",
                       ".local/bin/",
                       ".local/share/",
                       ".local/share/applications/",
                       ".local/share/applications/other.desktop",
                       ".bashrc"};
}

// Installing into ~/.local and then the README's removal leave the home as it was: every file and
// folder the install made is gone, and what was there before, an empty folder too, is still there.
// Run in a new home each time, so that a program that writes a cache of its own there is caught.
void ReadmeTest::installIsRemovedAgain()
{
    QFETCH(QStringList, before);
    const QString install = installCommand();
    const QStringList removal = removalCommands();
    QVERIFY2(!install.isEmpty() && install.contains(QLatin1String("~/.local")), qPrintable(written.join('\n')));
    QCOMPARE(removal.size(), 2);
    const QTemporaryDir account;
    QVERIFY(account.isValid());
    const QDir folder(account.path());
    for (const QString &entry : before) {
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(folder.mkpath(entry));
        else
            QVERIFY(QFile(folder.filePath(entry)).open(QIODevice::WriteOnly));
    }
    QStringList expected = before;
    expected.sort();
    QCOMPARE(entriesUnder(account.path()), expected);

    const Outcome installed = runAtTop(install, account.path());
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral(".local/bin/dropline"))));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral(".local/share/doc/dropline/copyright"))));
    // The manual page where docs/installing.md says to read it before the next login.
    const QRegularExpressionMatch manual =
        QRegularExpression(QStringLiteral("`man ~/(\\S+)` reads it")).match(allPages().simplified());
    QVERIFY2(manual.hasMatch(), "the pages no longer say where the manual page is");
    QVERIFY2(QFileInfo::exists(folder.filePath(manual.captured(1))), qPrintable(manual.captured(1)));
    for (const QString &command : removal) {
        const Outcome removed = runAtTop(command, account.path());
        QVERIFY2(removed.exitCode == 0, qPrintable(command + QLatin1Char('\n') + removed.output));
    }
    QCOMPARE(entriesUnder(account.path()), expected);
}

// The pages name, in backticks, every package the set-up script may install.
void ReadmeTest::everyPackageIsNamed()
{
    const QString readme = allPages();
    const QString script = readFile(QStringLiteral(PROJECT_SOURCE_DIR "/tools/setup.sh"));
    const QRegularExpression list(QStringLiteral("^\\s*packages\\+?=\\(([^)]*)\\)$"),
                                  QRegularExpression::MultilineOption);
    QStringList packages;
    for (auto match = list.globalMatch(script); match.hasNext();)
        packages << match.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY(packages.size() > 10);
    for (const QString &package : packages)
        QVERIFY2(readme.contains(QLatin1Char('`') + package + QLatin1Char('`')), qPrintable(package));
}

// Every page under docs/ is linked from the README, and every link of the pages to a file of the
// tree leads to one.
void ReadmeTest::everyPageIsLinked()
{
    const QString readme = readFile(QStringLiteral(PROJECT_SOURCE_DIR "/README.md"));
    for (const QString &page : pages().mid(1))
        QVERIFY2(readme.contains(QStringLiteral("](") + page + QLatin1Char(')')),
                 qPrintable(page + QStringLiteral(" is not linked from the README")));
    const QRegularExpression link(QStringLiteral("\\]\\(([^)#:]+)(#[^)]*)?\\)"));
    for (const QString &page : pages()) {
        const QFileInfo from(QStringLiteral(PROJECT_SOURCE_DIR "/") + page);
        for (auto found = link.globalMatch(readFile(from.filePath())); found.hasNext();) {
            const QString target = found.next().captured(1);
            QVERIFY2(QFileInfo::exists(from.dir().filePath(target)), qPrintable(page + QStringLiteral(": ") + target));
        }
    }
}

// "After the test command, as `du -sm` counts them: `build/` about N MB and `build-sanitize/`
// about M MB, within P %": checked of the folder this test was built in, when it is one of those.
void ReadmeTest::buildFolderSize()
{
    const QString name = QFileInfo(QStringLiteral(BUILD_DIR)).fileName();
    if (name != QLatin1String("build") && name != QLatin1String("build-sanitize"))
        QSKIP("built in a folder the README gives no size of");
    // Only the test command, which says so by this setting, leaves the folders as the README sizes
    // them: a build of some targets, or of another configuration, is another size.
    if (qEnvironmentVariableIsEmpty("DROPLINE_EXPECT_TOOLS"))
        QSKIP("not run by the test command, whose build folders the README sizes");
    const QString readme = allPages().simplified();
    const QRegularExpressionMatch sentence =
        QRegularExpression(QStringLiteral("After the test command, as `du -sm` counts them: (.*?) within (\\d+) %"))
            .match(readme);
    QVERIFY2(sentence.hasMatch(), "the README gives no sizes of the build folders after the test command");
    const QRegularExpressionMatch stated =
        QRegularExpression(QStringLiteral("`%1/` about (\\d+) MB").arg(QRegularExpression::escape(name)))
            .match(sentence.captured(1));
    QVERIFY2(stated.hasMatch(), qPrintable(QStringLiteral("no size of %1/ in: ").arg(name) + sentence.captured(0)));
    const Outcome du = run(QStringLiteral("du"), {QStringLiteral("-sm"), QStringLiteral(BUILD_DIR)});
    QVERIFY2(du.exitCode == 0, qPrintable(du.output));
    const double measured = du.output.section(QLatin1Char('\t'), 0, 0).toDouble();
    const double about = stated.captured(1).toDouble(), within = sentence.captured(2).toDouble() / 100;
    QVERIFY2(measured >= about * (1 - within) && measured <= about * (1 + within),
             qPrintable(QStringLiteral("%1/ takes %2 MB: ").arg(name).arg(measured) + sentence.captured(0)));
}

// The keys the README lists, in the order a real run of the README's replay command prints them.
void ReadmeTest::replayKeysInTheirOrder()
{
    const QStringList replay = QStringList(written).filter(QStringLiteral("dropline-replay"));
    QCOMPARE(replay.size(), 1);
    const Outcome outcome = runAtTop(replay.first());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.output));
    const QString state = outcome.output.section(QLatin1Char('\n'), 1, 1);
    QVERIFY2(QJsonDocument::fromJson(state.toUtf8()).isObject(), qPrintable(outcome.output));
    QStringList printed;
    const QRegularExpression key(QStringLiteral("[{,]\"(\\w+)\":"));
    int depth = 0;
    for (qsizetype at = 0; at < state.size(); ++at) {
        // Only the state's own keys, not those of objects inside it.
        if (state[at] == QLatin1Char('{') || state[at] == QLatin1Char('['))
            ++depth;
        else if (state[at] == QLatin1Char('}') || state[at] == QLatin1Char(']'))
            --depth;
        if (depth == 1 && (state[at] == QLatin1Char('{') || state[at] == QLatin1Char(','))) {
            const QRegularExpressionMatch found =
                key.match(state, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (found.hasMatch())
                printed << found.captured(1);
        }
    }
    const QString readme = allPages().simplified();
    const QRegularExpressionMatch sentence =
        QRegularExpression(QStringLiteral("the whole state after it, keys sorted: (.*?) \\(`null` while hidden\\)"))
            .match(readme);
    QVERIFY2(sentence.hasMatch(), "the README no longer lists the replay tool's keys");
    // The keys, less what the README says in brackets of the values (the board's `.`, `R`, `Y`).
    const QString keys = sentence.captured(1).remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
    QStringList listed;
    for (auto each = QRegularExpression(QStringLiteral("`(\\w+)`")).globalMatch(keys); each.hasNext();)
        listed << each.next().captured(1);
    QCOMPARE(listed, printed);
}

QTEST_GUILESS_MAIN(ReadmeTest)
#include "test_readme.moc"
