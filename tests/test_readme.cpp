// The README's commands, read from its shell blocks, kept true: each is run as written from the
// top of a tree whose build/ is this build, or in a shorter form where the written one takes
// minutes, or is named here with the reason it is not run. A command the README gains or loses
// fails the check until it is listed here, and every package the set-up script installs is named
// in the README.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
    {"rm -f ~/.local/bin/dropline ~/.local/share/applications/org.example.Dropline.desktop "
     "~/.local/share/metainfo/org.example.Dropline.metainfo.xml "
     "~/.local/share/icons/hicolor/*/apps/org.example.Dropline.png ~/.local/share/man/man6/dropline.6.gz "
     "~/.local/share/doc/dropline/*",
     nullptr, nullptr, nullptr},
    {"cd build && cpack && $(command -v sudo) apt install ./dropline_*.deb", "",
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

// The lines of the README's sh blocks, a line ending in a backslash joined to the next.
QStringList readmeCommands()
{
    QStringList found;
    bool inBlock = false;
    QString pending;
    for (const QString &line : readFile(QStringLiteral(PROJECT_SOURCE_DIR "/README.md")).split(QLatin1Char('\n'))) {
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
    void installedFilesAreRemovedAgain();
    void everyPackageIsNamed();

private:
    Outcome runAtTop(const QString &command) const;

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

Outcome ReadmeTest::runAtTop(const QString &command) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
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
        if (run.isEmpty() || run.contains(QLatin1String("~/.local")))
            continue; // not run, or run by installedFilesAreRemovedAgain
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

// Installing into ~/.local puts files there; the README's command to remove them leaves none.
void ReadmeTest::installedFilesAreRemovedAgain()
{
    const QStringList steps = QStringList(written).filter(QStringLiteral("~/.local"));
    QCOMPARE(steps.size(), 2);
    const auto files = [this] {
        QStringList found;
        for (QDirIterator walk(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); walk.hasNext();)
            found << walk.next();
        return found;
    };
    const Outcome installed = runAtTop(steps.first());
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
    QVERIFY(files().contains(home.filePath(QStringLiteral(".local/bin/dropline"))));
    const Outcome removed = runAtTop(steps.last());
    QVERIFY2(removed.exitCode == 0, qPrintable(removed.output));
    QVERIFY2(files().isEmpty(), qPrintable(QStringLiteral("left:\n") + files().join(QLatin1Char('\n'))));
}

// The README names, in backticks, every package the set-up script may install.
void ReadmeTest::everyPackageIsNamed()
{
    const QString readme = readFile(QStringLiteral(PROJECT_SOURCE_DIR "/README.md"));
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

QTEST_GUILESS_MAIN(ReadmeTest)
#include "test_readme.moc"
