// The set-up command run the wrong ways new users run it, each in a scratch clone of the last
// commit, with the game's window on a private X server: with a display that answers nothing it
// says so before it installs or builds anything; on a Wayland desktop with no X server it asks for
// Qt's Wayland plugin too; Ctrl-C during the install ends it there; under sudo it builds as the
// user, and a build folder left to root, or a file in it, later gets one sentence, not a CMake
// error; two commands at once both end in the game's window, the second saying that it waits.
// Then the two clones' builds, made at different times in different folders and packaged under
// different umasks, give the same .deb byte for byte, and so does Debian's reprotest.
//
// Run as root, the test acts for the unprivileged user "nobody", as sudo would for a user; run as a
// user, it needs sudo without a password. Nothing is installed: an apt-get or sudo that the
// script runs is a stand-in that fails, and the test fails with it. Where the test wants the
// script to reach its install, stand-ins say that nothing is installed and note what apt-get was
// asked for.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/neededtool.h"
#include "support/privatedisplay.h"
#include "support/toolrun.h"

namespace {

const QString noDisplay =
    QStringLiteral("Dropline needs a graphical desktop, and no display was found to open its window on.\n");
const QString mainWindowTitle = QStringLiteral("\"Dropline - 2 Player\"");

// The play command's packages, as the script lists them.
QStringList playPackages()
{
    QFile script(QStringLiteral(PROJECT_SOURCE_DIR "/tools/setup.sh"));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression list(QStringLiteral("^packages=\\(([^)]*)\\)$"), QRegularExpression::MultilineOption);
    return list.match(QString::fromUtf8(script.readAll())).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A socket that takes connections at the path, as a Wayland compositor's does; -1 if it cannot
// be made. The caller closes it.
int listeningSocket(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    if (bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || listen(socket, 4) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

// Writes an executable shell script.
bool writeScript(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther);
}

} // namespace

class SetupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void displayThatAnswersNothingIsFoundFirst_data();
    void displayThatAnswersNothingIsFoundFirst();
    void waylandAloneGetsQtsWaylandPlugin_data();
    void waylandAloneGetsQtsWaylandPlugin();
    void ctrlCDuringTheInstallEndsTheCommand();
    void stoppedInstallIsFinishedFirst();
    void underSudoBuildsAsTheUser();
    void twoCommandsAtOnceBothEndInTheWindow();
    void packageIsReproducible();
    void packageIsTheSameUnderReprotest();
    void buildLeftToRootGetsOneSentence_data();
    void buildLeftToRootGetsOneSentence();

private:
    // A clone of the last commit in the scratch folder, owned by the given user; made once.
    QString cloneFor(const QString &name, bool forUser);
    // The script's environment: the private display, the stand-ins first on PATH, then the settings.
    QProcessEnvironment scriptEnvironment(const QStringList &settings = {}) const;
    // Starts the play command in the clone: as root for the user (under sudo, or with SUDO_USER
    // set when the test is root), as the user, or as the test itself.
    enum class As { rootForUser, user, test };
    void startPlay(QProcess &script, const QString &clone, As as, const QProcessEnvironment &environment) const;
    // Waits until that many main windows are on the display while the scripts run.
    bool waitForWindows(int count, const QList<QProcess *> &scripts, int seconds = 900) const;
    // Ends the games by Alt+E on their windows, again while a script still runs: a window listed
    // before it maps or takes the keyboard loses the key. False if a script has not ended in time.
    bool closeWindows(const QList<QProcess *> &scripts, int seconds = 60) const;
    QString ownerOf(const QString &path) const;
    Outcome asRoot(const QStringList &command) const;
    // What the script wrote on standard error so far; reading it again gives it all again.
    static QString errorOutput(QProcess *script);
    // What the scripts wrote and how they ended, for a failure's message.
    static QString report(const QList<QProcess *> &scripts);
    bool aptWasRun() const { return QFileInfo::exists(standIns.filePath(QStringLiteral("ran"))); }
    // The environment with the stand-ins that say nothing is installed first on PATH, and what
    // apt-get was asked to install there so far.
    QProcessEnvironment nothingInstalledEnvironment(const QStringList &settings = {}) const;
    QString askedToInstall() const;

    bool root = geteuid() == 0;
    QString user; // the one sudo acts for
    QTemporaryDir scratch, standIns, nothingInstalled, runtime;
    PrivateDisplay xServer;
    QString display;
    QString first, second; // the clones
    QList<QProcess *> running;
};

void SetupTest::initTestCase()
{
    DROPLINE_NEED_TOOL("git", "git");
    DROPLINE_NEED_TOOL("xwininfo", "x11-utils");
    DROPLINE_NEED_TOOL("xdotool", "xdotool");
    const QStringList packages = playPackages();
    QVERIFY(!packages.isEmpty());
    const Outcome installed = run(QStringLiteral("dpkg-query"),
                                  QStringList{QStringLiteral("-W"), QStringLiteral("-f=${Status}\\n")} + packages);
    if (installed.exitCode != 0 || installed.output.count(QStringLiteral("install ok installed")) != packages.size())
        DROPLINE_MISSING(QStringLiteral("the play command's packages are not all installed"));

    if (root) {
        user = QStringLiteral("nobody");
        QVERIFY2(getpwnam("nobody"), "no user nobody to act for");
    } else {
        user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        if (run(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("true")}).exitCode != 0)
            QSKIP("needs to run as root, or sudo without a password");
    }

    QVERIFY(scratch.isValid() && standIns.isValid() && runtime.isValid());
    QVERIFY(chmod(QFile::encodeName(scratch.path()).constData(), 0755) == 0); // the user reaches the clones
    for (const char *program : {"apt-get", "sudo"}) {
        const QString path = standIns.filePath(QLatin1String(program));
        QFile standIn(path);
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        standIn.write("#!/bin/sh\necho \"$0 $*\" >> \"$(dirname \"$0\")/ran\"\nexit 1\n");
        standIn.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther));
    }
    QVERIFY(chmod(QFile::encodeName(standIns.path()).constData(), 0755) == 0);

    // Nothing is installed, apt-get's list of packages is brought up to date, and an install notes
    // its packages. A slow install notes them once its trap is set, then takes long enough for a
    // Ctrl-C to come in the middle of it; like apt-get while dpkg runs, it takes the signal and
    // goes on to end as if all went well.
    QVERIFY(nothingInstalled.isValid());
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("dpkg-query")), "#!/bin/sh\nexit 1\n"));
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("sudo")), "#!/bin/sh\nexec \"$@\"\n"));
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("dpkg")),
                        "#!/bin/sh\necho \"dpkg $*\" >> \"$(dirname \"$0\")/install\"\n"));
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("apt-get")),
                        "#!/bin/bash\n"
                        "[ \"$1\" = update ] && exit 0\n"
                        "here=$(dirname \"$0\")\n"
                        "[ -e \"$here/slow\" ] || { echo \"$*\" >> \"$here/install\"; exit 1; }\n"
                        "trap 'echo interrupted >> \"$here/install\"; exit 0' INT\n"
                        "echo \"$*\" >> \"$here/install\"\n"
                        "for second in $(seq 30); do sleep 1; done\n"
                        "exit 1\n"));
    QVERIFY(chmod(QFile::encodeName(nothingInstalled.path()).constData(), 0755) == 0);

    xServer.start();
    DROPLINE_NEED_DISPLAY(xServer);
    display = xServer.name();

    first = cloneFor(QStringLiteral("first"), true);
    second = cloneFor(QStringLiteral("a second clone"), false);
}

void SetupTest::cleanup()
{
    for (QProcess *script : running) {
        if (script->state() != QProcess::NotRunning) {
            script->kill(); // by the script's own process id: the game, once it is exec'd
            script->waitForFinished(10000);
        }
        delete script;
    }
    running.clear();
}

void SetupTest::cleanupTestCase()
{
    cleanup();
    xServer.stop();
    // The clone built as the user holds the user's files, which root removes.
    if (!root && !first.isEmpty())
        asRoot({QStringLiteral("rm"), QStringLiteral("-rf"), first});
}

QString SetupTest::cloneFor(const QString &name, bool forUser)
{
    const QString clone = scratch.filePath(name);
    if (QFileInfo::exists(clone))
        return clone; // made for an earlier row
    const Outcome cloned =
        run(QStringLiteral("git"), {QStringLiteral("clone"), QStringLiteral("--quiet"),
                                    QStringLiteral("--no-hardlinks"), QStringLiteral(PROJECT_SOURCE_DIR), clone});
    if (cloned.exitCode != 0) {
        qWarning("%s", qPrintable(cloned.output));
        return {};
    }
    if (forUser && root)
        run(QStringLiteral("chown"), {QStringLiteral("-R"), user + QStringLiteral(":"), clone});
    return clone;
}

QProcessEnvironment SetupTest::scriptEnvironment(const QStringList &settings) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                             "DBUS_SESSION_BUS_ADDRESS", "SUDO_USER", "SUDO_UID", "SUDO_GID", "SUDO_COMMAND"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("PATH"),
                       standIns.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"), QStringLiteral("8"));
    for (const QString &setting : settings) {
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        if (setting.contains(QLatin1Char('=')))
            environment.insert(name, setting.section(QLatin1Char('='), 1));
        else
            environment.remove(name);
    }
    return environment;
}

QProcessEnvironment SetupTest::nothingInstalledEnvironment(const QStringList &settings) const
{
    QProcessEnvironment environment = scriptEnvironment(settings);
    environment.insert(QStringLiteral("PATH"),
                       nothingInstalled.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    return environment;
}

QString SetupTest::askedToInstall() const
{
    QFile asked(nothingInstalled.filePath(QStringLiteral("install")));
    return asked.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLocal8Bit(asked.readAll()) : QString();
}

void SetupTest::startPlay(QProcess &script, const QString &clone, As as, const QProcessEnvironment &environment) const
{
    const QString path = clone + QStringLiteral("/tools/setup.sh");
    QProcessEnvironment given = environment;
    QString program = QStringLiteral("bash");
    QStringList arguments{path, QStringLiteral("play")};
    if (as == As::rootForUser && root) {
        given.insert(QStringLiteral("SUDO_USER"), user);
    } else if (as == As::rootForUser) {
        // sudo keeps little of the environment: what the script needs is handed on.
        program = QStringLiteral("sudo");
        arguments = QStringList{QStringLiteral("-n"), QStringLiteral("env")};
        for (const char *name : {"DISPLAY", "PATH", "CMAKE_BUILD_PARALLEL_LEVEL"})
            arguments << QLatin1String(name) + QLatin1Char('=') + given.value(QLatin1String(name));
        arguments << QStringLiteral("bash") << path << QStringLiteral("play");
    } else if (as == As::user && root) {
        program = QStringLiteral("setpriv");
        const passwd *account = getpwnam(qPrintable(user));
        arguments = QStringList{QStringLiteral("--reuid=%1").arg(account->pw_uid),
                                QStringLiteral("--regid=%1").arg(account->pw_gid),
                                QStringLiteral("--init-groups"),
                                QStringLiteral("--"),
                                QStringLiteral("env"),
                                QStringLiteral("HOME=") + QString::fromLocal8Bit(account->pw_dir),
                                QStringLiteral("bash")} +
                    arguments;
        given.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    script.setProcessEnvironment(given);
    script.setWorkingDirectory(clone);
    script.setStandardInputFile(QProcess::nullDevice());
    script.start(program, arguments);
}

bool SetupTest::waitForWindows(int count, const QList<QProcess *> &scripts, int seconds) const
{
    for (int waited = 0; waited < seconds * 2; ++waited) {
        if (xServer.windows().count(mainWindowTitle) >= count)
            return true;
        for (QProcess *script : scripts)
            if (script->state() == QProcess::NotRunning)
                return false;
        QTest::qWait(500);
    }
    return false;
}

bool SetupTest::closeWindows(const QList<QProcess *> &scripts, int seconds) const
{
    QProcessEnvironment onX = QProcessEnvironment::systemEnvironment();
    onX.insert(QStringLiteral("DISPLAY"), display);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < seconds * 1000) {
        for (const QString &line : xServer.windows().split(QLatin1Char('\n'))) {
            if (!line.contains(mainWindowTitle))
                continue;
            const QString window = line.trimmed().section(QLatin1Char(' '), 0, 0);
            for (const QStringList &command :
                 {QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), window},
                  QStringList{QStringLiteral("key"), QStringLiteral("alt+e")}}) {
                ToolSetup setup;
                setup.environment = onX;
                setup.seconds = 10;
                run(QStringLiteral("xdotool"), command, setup);
            }
        }
        bool ended = true;
        for (QProcess *script : scripts)
            ended = script->waitForFinished(2000) && ended;
        if (ended)
            return true;
    }
    return false;
}

QString SetupTest::ownerOf(const QString &path) const
{
    return QFileInfo(path).owner();
}

Outcome SetupTest::asRoot(const QStringList &command) const
{
    if (root)
        return run(command.first(), command.mid(1));
    return run(QStringLiteral("sudo"), QStringList{QStringLiteral("-n")} + command);
}

QString SetupTest::errorOutput(QProcess *script)
{
    const QString all =
        script->property("standardError").toString() + QString::fromLocal8Bit(script->readAllStandardError());
    script->setProperty("standardError", all);
    return all;
}

QString SetupTest::report(const QList<QProcess *> &scripts)
{
    QString text;
    for (QProcess *script : scripts)
        text += QStringLiteral("\n--- a script, %1 ---\n")
                    .arg(script->state() == QProcess::NotRunning
                             ? QStringLiteral("ended with status %1").arg(script->exitCode())
                             : QStringLiteral("running")) +
                errorOutput(script);
    return text;
}

void SetupTest::displayThatAnswersNothingIsFoundFirst_data()
{
    QTest::addColumn<QStringList>("settings"); // NAME=value, or NAME to remove it
    QTest::newRow("an X display with no server") << QStringList{"DISPLAY=:9876"};
    QTest::newRow("a Wayland display with no compositor") << QStringList{"DISPLAY", "WAYLAND_DISPLAY=wayland-gone"};
    QTest::newRow("both, gone") << QStringList{"DISPLAY=:9876", "WAYLAND_DISPLAY=wayland-gone"};
    QTest::newRow("no display at all") << QStringList{"DISPLAY"};
}

// Within seconds, before a folder is made or a package looked for: the sentence, status 1.
void SetupTest::displayThatAnswersNothingIsFoundFirst()
{
    QFETCH(QStringList, settings);
    QVERIFY(!first.isEmpty());
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, first, As::test, scriptEnvironment(settings));
    QVERIFY2(script->waitForFinished(10000), "the script did not end within 10 s");
    QCOMPARE(errorOutput(script), noDisplay);
    QCOMPARE(script->exitCode(), 1);
    QVERIFY(!QFileInfo::exists(first + QStringLiteral("/build")));
    QVERIFY(!aptWasRun());
}

void SetupTest::waylandAloneGetsQtsWaylandPlugin_data()
{
    QTest::addColumn<bool>("x");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("plugin");
    QTest::newRow("Wayland alone: Qt's Wayland plugin") << false << true << true;
    QTest::newRow("X alone: Qt's own X support") << true << false << false;
    QTest::newRow("X and Wayland: X, through the compositor's X server") << true << true << false;
}

// What the play command asks apt-get for, as it finds the desktop.
void SetupTest::waylandAloneGetsQtsWaylandPlugin()
{
    QFETCH(bool, x);
    QFETCH(bool, wayland);
    QFETCH(bool, plugin);
    const QString clone = cloneFor(QStringLiteral("desktops"), false);
    QVERIFY(!clone.isEmpty());
    const QString socket = runtime.filePath(QStringLiteral("wayland-test"));
    const int compositor = listeningSocket(socket);
    QVERIFY(compositor >= 0);
    QFile::remove(nothingInstalled.filePath(QStringLiteral("install")));
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, clone, As::test,
              nothingInstalledEnvironment({x ? QStringLiteral("DISPLAY=") + display : QStringLiteral("DISPLAY"),
                                           wayland ? QStringLiteral("WAYLAND_DISPLAY=wayland-test")
                                                   : QStringLiteral("WAYLAND_DISPLAY=wayland-gone")}));
    const bool ended = script->waitForFinished(30000);
    close(compositor);
    QFile::remove(socket);
    QVERIFY2(ended, "the script did not end within 30 s");
    const QString asked = askedToInstall();
    QVERIFY2(asked.startsWith(QLatin1String("install ")) && asked.contains(QLatin1String(" qt6-base-dev")),
             qPrintable(asked + errorOutput(script)));
    QCOMPARE(asked.contains(QLatin1String(" qt6-wayland")), plugin);
    QVERIFY(script->exitCode() != 0); // the stand-in's install fails
}

// In a terminal, Ctrl-C sends SIGINT to the command's whole process group. The install takes it
// and ends as if it had finished, as apt-get does while dpkg runs; the command ends all the same,
// with status 130, and builds nothing.
void SetupTest::ctrlCDuringTheInstallEndsTheCommand()
{
    const QString clone = cloneFor(QStringLiteral("interrupted"), false);
    QVERIFY(!clone.isEmpty());
    QFile::remove(nothingInstalled.filePath(QStringLiteral("install")));
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("slow")), ""));
    QProcess script;
    script.setProcessEnvironment(nothingInstalledEnvironment());
    script.setWorkingDirectory(clone);
    script.setStandardInputFile(QProcess::nullDevice());
    // A process group of its own, as a terminal's foreground job has.
    script.start(QStringLiteral("setsid"),
                 {QStringLiteral("bash"), clone + QStringLiteral("/tools/setup.sh"), QStringLiteral("play")});
    QVERIFY(script.waitForStarted());
    for (int waited = 0; waited < 100 && !askedToInstall().startsWith(QLatin1String("install ")); ++waited)
        QTest::qWait(100);
    QVERIFY2(askedToInstall().startsWith(QLatin1String("install ")),
             qPrintable(QString::fromLocal8Bit(script.readAllStandardError())));
    QCOMPARE(::kill(-static_cast<pid_t>(script.processId()), SIGINT), 0);
    const bool ended = script.waitForFinished(20000);
    if (!ended) {
        ::kill(-static_cast<pid_t>(script.processId()), SIGKILL);
        script.waitForFinished(5000);
    }
    QFile::remove(nothingInstalled.filePath(QStringLiteral("slow")));
    const QString output = QString::fromLocal8Bit(script.readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("still running 20 s after Ctrl-C\n") + output));
    QVERIFY2(askedToInstall().contains(QLatin1String("interrupted")), qPrintable(askedToInstall()));
    QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 130, qPrintable(output));
    QVERIFY2(!QFileInfo::exists(clone + QStringLiteral("/build/CMakeCache.txt")), qPrintable(output));
}

// An install stopped half-way left dpkg's journal: the next run says so, has dpkg go through it,
// and then has apt-get mend what dpkg could not finish.
void SetupTest::stoppedInstallIsFinishedFirst()
{
    const QString clone = cloneFor(QStringLiteral("desktops"), false);
    QVERIFY(!clone.isEmpty());
    QTemporaryDir database;
    QVERIFY(QDir(database.path()).mkdir(QStringLiteral("updates")));
    QVERIFY(writeScript(database.filePath(QStringLiteral("updates/0001")), ""));
    QFile::remove(nothingInstalled.filePath(QStringLiteral("install")));
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, clone, As::test,
              nothingInstalledEnvironment(
                  {QStringLiteral("DISPLAY=") + display, QStringLiteral("DPKG_ADMINDIR=") + database.path()}));
    QVERIFY2(script->waitForFinished(30000), "the script did not end within 30 s");
    const QString output = QString::fromLocal8Bit(script->readAllStandardOutput());
    QVERIFY2(output.startsWith(QLatin1String("An earlier install was stopped before it ended: finishing it first.\n")),
             qPrintable(output));
    const QStringList asked = askedToInstall().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0], QStringLiteral("dpkg --configure -a"));
    QVERIFY2(asked[1].startsWith(QLatin1String("install ")) && asked[1].contains(QLatin1String(" --fix-broken ")),
             qPrintable(asked[1]));
}

// The script installs as root, then builds as the user and starts the game as the user: every
// file of the build is the user's.
void SetupTest::underSudoBuildsAsTheUser()
{
    QVERIFY(!first.isEmpty());
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, first, As::rootForUser, scriptEnvironment());
    QVERIFY2(waitForWindows(1, running), qPrintable(QStringLiteral("no game window") + report(running)));
    QVERIFY2(closeWindows(running), qPrintable(report(running)));
    const QString output = errorOutput(script);
    QVERIFY2(script->exitStatus() == QProcess::NormalExit && script->exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("building as ") + user), qPrintable(output));
    QVERIFY(!aptWasRun());
    const Outcome others = run(QStringLiteral("find"), {first + QStringLiteral("/build"), QStringLiteral("!"),
                                                        QStringLiteral("-user"), user, QStringLiteral("-print")});
    QCOMPARE(others.exitCode, 0);
    QVERIFY2(others.output.isEmpty(), qPrintable(QStringLiteral("not the user's:\n") + others.output));
}

// In a fresh clone: one builds while the other says that it waits, then both games open.
void SetupTest::twoCommandsAtOnceBothEndInTheWindow()
{
    QVERIFY(!second.isEmpty());
    for (int each = 0; each < 2; ++each)
        startPlay(*running.emplace_back(new QProcess), second, As::test, scriptEnvironment());
    QVERIFY2(waitForWindows(2, running), qPrintable(QStringLiteral("not two game windows") + report(running)));
    QVERIFY2(closeWindows(running), qPrintable(report(running)));
    QStringList outputs;
    for (QProcess *script : running) {
        outputs << errorOutput(script);
        QVERIFY2(script->exitStatus() == QProcess::NormalExit && script->exitCode() == 0,
                 qPrintable(outputs.join(QStringLiteral("\n---\n"))));
    }
    const QString waits = QStringLiteral("Another set-up command is building in build/: waiting for it to finish.");
    QVERIFY2(outputs.filter(waits).size() == 1, qPrintable(outputs.join(QStringLiteral("\n---\n"))));
    QVERIFY(!aptWasRun());
}

// The README's way, in each clone's build folder: the two files are one.
void SetupTest::packageIsReproducible()
{
    QList<QByteArray> packages;
    // A user's own group often has the umask 002, which would give the folders and members in
    // the package write access for the group.
    const QList<std::pair<QString, QString>> builds{{first, QStringLiteral("022")}, {second, QStringLiteral("002")}};
    for (const auto &[clone, umask] : builds) {
        const QString build = clone + QStringLiteral("/build");
        QVERIFY2(QFileInfo::exists(build + QStringLiteral("/ui/dropline")), "the clone was not built");
        const Outcome cpack =
            run(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("umask %1 && cd build && cpack").arg(umask)}, clone);
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
        const QStringList made = QDir(build).entryList({QStringLiteral("dropline_*.deb")}, QDir::Files);
        QCOMPARE(made.size(), 1);
        QFile file(build + QLatin1Char('/') + made.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        packages << file.readAll();
    }
    QVERIFY(!packages.first().isEmpty());
    if (packages.first() != packages.last()) {
        qsizetype at = 0;
        while (at < std::min(packages.first().size(), packages.last().size()) &&
               packages.first()[at] == packages.last()[at])
            ++at;
        QFAIL(qPrintable(QStringLiteral("the packages differ from byte %1 (sizes %2 and %3)")
                             .arg(at)
                             .arg(packages.first().size())
                             .arg(packages.last().size())));
    }
}

// Debian's own check of reproducibility, on the game alone: two builds of the last commit that
// differ in the build path, time, umask, locale, time zone, home, environment, processors and the
// rest of what reprotest varies here, and the .deb compared. Not the order of files, which needs a
// FUSE file system, nor the user, which it cannot vary with the host's name, which it varies as
// root only.
void SetupTest::packageIsTheSameUnderReprotest()
{
    DROPLINE_NEED_TOOL("reprotest", "reprotest");
    DROPLINE_NEED_TOOL("faketime", "faketime");
    const QString clone = cloneFor(QStringLiteral("reprotest"), false);
    QVERIFY(!clone.isEmpty());
    const QString build = QStringLiteral("cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "
                                         ">/dev/null && cmake --build build --parallel 4 >/dev/null && cd build && "
                                         "cpack >/dev/null");
    const Outcome reprotest = run(QStringLiteral("reprotest"),
                                  {root ? QStringLiteral("--variations=+all,-user_group,-fileordering")
                                        : QStringLiteral("--variations=+all,-domain_host,-user_group,-fileordering"),
                                   QStringLiteral("--min-cpus=4"), build, QStringLiteral("build/dropline_*.deb")},
                                  clone);
    QVERIFY2(reprotest.exitCode == 0 && reprotest.output.contains(QLatin1String("Reproduction successful")),
             qPrintable(reprotest.output));
}

void SetupTest::buildLeftToRootGetsOneSentence_data()
{
    QTest::addColumn<bool>("underSudo");
    QTest::addColumn<QString>("rootsOwn"); // under build/: "" for the folder and all it holds
    QTest::newRow("the user's command, the whole folder root's") << false << "";
    QTest::newRow("the user's command, one file inside root's") << false << "ui/dropline";
    QTest::newRow("under sudo, the whole folder root's") << true << "";
    QTest::newRow("under sudo, one file inside root's") << true << "ui/dropline";
}

// A build folder that root made, or a file in it, as a run under sudo would have left before:
// the next command says what to do in one sentence, and CMake is not reached. Under sudo the
// script is root, and looks as the user it builds for.
void SetupTest::buildLeftToRootGetsOneSentence()
{
    QFETCH(bool, underSudo);
    QFETCH(QString, rootsOwn);
    const QString build = first + QStringLiteral("/build");
    QVERIFY(QFileInfo::exists(build + QStringLiteral("/ui/dropline")));
    const QString owned = rootsOwn.isEmpty() ? build : build + QLatin1Char('/') + rootsOwn;
    QCOMPARE(asRoot({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("root:"), owned}).exitCode, 0);
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, first, underSudo ? As::rootForUser : As::user, scriptEnvironment());
    const bool ended = script->waitForFinished(30000);
    const QString output = errorOutput(script);
    asRoot({QStringLiteral("chown"), QStringLiteral("-R"), user + QStringLiteral(":"), build});
    QVERIFY2(ended, "the script did not end within 30 s");
    QCOMPARE(script->exitCode(), 1);
    QVERIFY2(output.count(QLatin1Char('\n')) == 1 && output.startsWith(QStringLiteral("build/ holds files that ")) &&
                 output.contains(QStringLiteral("sudo rm -rf ") + build) && !output.contains(QStringLiteral("CMake")),
             qPrintable(output));
    QVERIFY(!aptWasRun());
}

QTEST_GUILESS_MAIN(SetupTest)
#include "test_setup.moc"
