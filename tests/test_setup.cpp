// The set-up command run the wrong ways new users run it, each in a scratch clone of the last
// commit, with the game's window on a private X server: with a display that answers nothing it
// says so before it installs or builds anything, started with sh too; on a Wayland desktop with no
// X server it asks for Qt's Wayland plugin too; Ctrl-C during the install ends it there, and a
// second command meanwhile says what the first is doing; an install stopped in any of dpkg's
// states is mended by the next; under sudo it builds as the user, and a build folder left to root,
// or a file in it, later gets one sentence, not a CMake error; two commands at once both end in
// the game's window, the second saying that it waits. The test command hands the suite its
// settings, and Ctrl-C during the suite ends it within seconds, leaving nothing. A test run
// without its tool is counted by CTest as skipped. Then the two clones' builds, made at different
// times in different folders and packaged under different umasks, give the same .deb byte for
// byte, and so does Debian's reprotest.
//
// Where the test can switch to another user (as root), it acts for the unprivileged user "nobody",
// as sudo would for a user; otherwise it needs sudo without a password. Nothing is installed and
// the system's own package database is never read: every run of the script has a scratch one
// (DPKG_ADMINDIR), and an apt-get or sudo that the script runs is a stand-in that fails, and the
// test fails with it. Where the test wants the script to reach its install, stand-ins for the
// install and the build note what they were asked for.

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

#include <fcntl.h>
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

// Every package the script may install, as it lists them.
QStringList listedPackages()
{
    QFile script(QStringLiteral(PROJECT_SOURCE_DIR "/tools/setup.sh"));
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression list(QStringLiteral("^\\s*packages\\+?=\\(([^)]*)\\)$"),
                                  QRegularExpression::MultilineOption);
    QStringList packages;
    for (auto match = list.globalMatch(QString::fromUtf8(script.readAll())); match.hasNext();)
        packages << match.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    packages.removeDuplicates(); // qt6-wayland, for the tests and for a Wayland desktop
    return packages;
}

// A dpkg database of its own in the folder: the status file, holding each package given with its
// Status field (and any fields after it), and the journal's folder, empty.
bool writeDatabase(const QString &folder, const QList<std::pair<QString, QString>> &packages)
{
    QFile status(folder + QStringLiteral("/status"));
    if (!QDir(folder).mkpath(QStringLiteral("updates")) || !status.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const auto &[name, state] : packages)
        status.write(QStringLiteral("Package: %1\nStatus: %2\nMaintainer: nobody\nArchitecture: all\nVersion: 1\n"
                                    "Description: a package\n\n")
                         .arg(name, state)
                         .toUtf8());
    return status.error() == QFile::NoError;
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

// A display number that no X server has, kept so while the test runs: its lock file, which an X
// server looks for before it takes the number, is made here first, as a server makes it.
class UnusedDisplay
{
public:
    UnusedDisplay()
    {
        for (int candidate = 7000 + getpid() % 900, tries = 0; tries < 900;
             ++tries, candidate = 7000 + (candidate + 1) % 900) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(candidate)) ||
                abstractSocketAnswers(candidate))
                continue;
            const QByteArray path = QStringLiteral("/tmp/.X%1-lock").arg(candidate).toLocal8Bit();
            const int file = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (file < 0)
                continue;
            const QByteArray pid = QByteArray::number(getpid()).rightJustified(10) + '\n';
            const bool written = write(file, pid.constData(), pid.size()) == pid.size();
            close(file);
            if (!written) {
                unlink(path.constData());
                continue;
            }
            lock = path;
            number = candidate;
            return;
        }
    }
    ~UnusedDisplay()
    {
        if (!lock.isEmpty())
            unlink(lock.constData());
    }
    UnusedDisplay(const UnusedDisplay &) = delete;
    // A server elsewhere on the machine (outside a chroot this one runs in, say) may listen on the
    // abstract socket alone, which is not in /tmp.
    static bool abstractSocketAnswers(int number)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QStringLiteral("/tmp/.X11-unix/X%1").arg(number).toLatin1();
        std::copy(name.begin(), name.end(), address.sun_path + 1);
        const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool answers =
            connection >= 0 && ::connect(connection, reinterpret_cast<const sockaddr *>(&address),
                                         socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0;
        if (connection >= 0)
            close(connection);
        return answers;
    }
    UnusedDisplay &operator=(const UnusedDisplay &) = delete;
    // ":N", or empty when no number was free.
    QString name() const { return number < 0 ? QString() : QStringLiteral(":%1").arg(number); }

private:
    int number = -1;
    QByteArray lock;
};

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
    void stoppedInstallIsMended_data();
    void stoppedInstallIsMended();
    void testCommandRunsTheSuite_data();
    void testCommandRunsTheSuite();
    void testWithoutItsToolIsCountedAsSkipped();
    void underSudoSaysWhatItInstalled();
    void underSudoFindsTheUsersCompositor();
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
    // The environment with a database where nothing is installed (or the one given) and the
    // stand-ins for the install and the build first on PATH, and what they were asked so far, one
    // line each: "install ..." for apt-get, "dpkg ...", "fc-cache ...", "cmake ...", "ctest ...".
    QProcessEnvironment nothingInstalledEnvironment(const QStringList &settings = {}) const;
    QString askedToInstall() const;
    // Starts the command as a terminal's foreground job: in a process group of its own.
    void startInGroup(QProcess &script, const QString &clone, const QString &mode,
                      const QProcessEnvironment &environment) const;

    bool switchesUsers = false; // as root can: tried, not assumed
    QString user;               // the one sudo acts for
    QTemporaryDir scratch, standIns, nothingInstalled, runtime, installedDatabase, emptyDatabase;
    PrivateDisplay xServer;
    QString display;
    UnusedDisplay noServer;
    QString first, second; // the clones
    QList<QProcess *> running;
};

void SetupTest::initTestCase()
{
    DROPLINE_NEED_TOOL("git", "git");
    DROPLINE_NEED_TOOL("xwininfo", "x11-utils");
    DROPLINE_NEED_TOOL("xdotool", "xdotool");
    // What the builds and the package need, as the play command installs it.
    DROPLINE_NEED_TOOL("c++", "build-essential");
    DROPLINE_NEED_TOOL("dpkg-shlibdeps", "dpkg-dev");
    DROPLINE_NEED_TOOL("file", "file");
    const QStringList packages = listedPackages();
    QVERIFY(packages.contains(QStringLiteral("qt6-base-dev")) && packages.contains(QStringLiteral("xvfb")));
    // The scripts' databases: every listed package installed, or none.
    QVERIFY(installedDatabase.isValid() && emptyDatabase.isValid());
    QList<std::pair<QString, QString>> installed;
    for (const QString &package : packages)
        installed.append({package, QStringLiteral("install ok installed")});
    QVERIFY(writeDatabase(installedDatabase.path(), installed));
    QVERIFY(writeDatabase(emptyDatabase.path(), {}));
    for (const QTemporaryDir *database : {&installedDatabase, &emptyDatabase}) // the user reads them too
        QVERIFY(chmod(QFile::encodeName(database->path()).constData(), 0755) == 0);

    // Acting for another user as sudo would, where this process may switch users; through sudo
    // otherwise.
    if (getpwnam("nobody")) {
        ToolSetup quick;
        quick.seconds = 10;
        switchesUsers = run(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                             QStringLiteral("--clear-groups"), QStringLiteral("true")},
                            quick)
                            .exitCode == 0;
    }
    if (switchesUsers) {
        user = QStringLiteral("nobody");
    } else {
        user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        if (run(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("true")}).exitCode != 0)
            QSKIP("needs to switch users (as root), or sudo without a password");
    }
    QVERIFY2(!noServer.name().isEmpty(), "no display number was free");

    QVERIFY(scratch.isValid() && standIns.isValid() && runtime.isValid());
    QVERIFY(chmod(QFile::encodeName(scratch.path()).constData(), 0755) == 0); // the user reaches the clones
    // The scripts' TMPDIR, which the user writes in too: in the scratch folder, whatever TMPDIR the
    // test has.
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("tmp")));
    QVERIFY(chmod(QFile::encodeName(scratch.filePath(QStringLiteral("tmp"))).constData(), 01777) == 0);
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

    // Stand-ins for the install and the build, each noting what it was asked. apt-get's list of
    // packages is brought up to date, and an install fails, unless the file "succeeds" is there:
    // then it installs, writing the packages named into the database as installed. A slow install
    // notes them once its trap is set, then takes long enough for a Ctrl-C to come in the middle
    // of it; like apt-get while dpkg runs, it takes the signal and goes on to end as if all went
    // well, and, as apt-get does unless told to give dpkg no terminal of its own
    // (Dpkg::Use-Pty=0), it then runs to its end. CMake configures and builds nothing; CTest
    // notes the settings it was given, and with "slowsuite" there starts a process that leaves
    // its group and a file in TMPDIR, says so in "suiteready", and runs for minutes.
    QVERIFY(nothingInstalled.isValid());
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("sudo")), "#!/bin/sh\nexec \"$@\"\n"));
    for (const char *program : {"dpkg", "fc-cache", "cmake"})
        QVERIFY(writeScript(nothingInstalled.filePath(QLatin1String(program)),
                            QByteArray("#!/bin/sh\necho \"") + program + " $*\" >> \"$(dirname \"$0\")/install\"\n"));
    QVERIFY(writeScript(
        nothingInstalled.filePath(QStringLiteral("apt-get")),
        "#!/bin/bash\n"
        "[ \"$1\" = update ] && exit 0\n"
        "here=$(dirname \"$0\")\n"
        "if [ -e \"$here/slow\" ]; then\n"
        "    case \" $* \" in\n"
        "        *' Dpkg::Use-Pty=0 '*) trap 'echo interrupted >> \"$here/install\"; exit 0' INT ;;\n"
        "        *) trap '' INT ;;\n"
        "    esac\n"
        "    echo \"$*\" >> \"$here/install\"\n"
        "    for second in $(seq 30); do sleep 1; done\n"
        "    exit 1\n"
        "fi\n"
        "echo \"$*\" >> \"$here/install\"\n"
        "[ -e \"$here/succeeds\" ] || exit 1\n"
        "for package; do\n"
        "    case $package in -*|install|APT::*|DPkg::*|Dpkg::*) continue ;; esac\n"
        "    printf 'Package: %s\\nStatus: install ok installed\\nMaintainer: nobody\\n"
        "Architecture: all\\nVersion: 1\\nDescription: a package\\n\\n' \"$package\" >> \"$DPKG_ADMINDIR/status\"\n"
        "done\n"));
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("ctest")),
                        "#!/bin/bash\n"
                        "here=$(dirname \"$0\")\n"
                        "echo \"ctest $* in $PWD: DROPLINE_EXPECT_TOOLS=$DROPLINE_EXPECT_TOOLS \"\\\n"
                        "\"QT_QPA_PLATFORM=$QT_QPA_PLATFORM TMPDIR=$TMPDIR\" >> \"$here/install\"\n"
                        "[ -e \"$here/slowsuite\" ] || exit 0\n"
                        "touch \"$TMPDIR/left by a test\"\n"
                        "rm -f \"$SUITE_DISPLAY_LOCK\" && printf '%10d\\n' $$ > \"$SUITE_DISPLAY_LOCK\"\n"
                        "setsid bash -c 'trap \"\" INT TERM; for second in $(seq 300); do sleep 1; done' &\n"
                        "echo $! > \"$here/suiteready\"\n"
                        "for second in $(seq 300); do sleep 1; done\n"));
    // Run as the user it builds for, the script and the stand-ins write here too.
    QVERIFY(chmod(QFile::encodeName(nothingInstalled.path()).constData(), 0777) == 0);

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
    if (!switchesUsers && !first.isEmpty())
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
    if (forUser && switchesUsers)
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
    environment.insert(QStringLiteral("DPKG_ADMINDIR"), installedDatabase.path());
    environment.insert(QStringLiteral("TMPDIR"), scratch.filePath(QStringLiteral("tmp")));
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
    QProcessEnvironment environment =
        scriptEnvironment(QStringList{QStringLiteral("DPKG_ADMINDIR=") + emptyDatabase.path()} + settings);
    environment.insert(QStringLiteral("PATH"),
                       nothingInstalled.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    return environment;
}

void SetupTest::startInGroup(QProcess &script, const QString &clone, const QString &mode,
                             const QProcessEnvironment &environment) const
{
    script.setProcessEnvironment(environment);
    script.setWorkingDirectory(clone);
    script.setStandardInputFile(QProcess::nullDevice());
    script.start(QStringLiteral("setsid"), {QStringLiteral("bash"), clone + QStringLiteral("/tools/setup.sh"), mode});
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
    if (as == As::rootForUser && switchesUsers) {
        given.insert(QStringLiteral("SUDO_USER"), user);
    } else if (as == As::rootForUser) {
        // sudo keeps little of the environment: what the script needs is handed on.
        program = QStringLiteral("sudo");
        arguments = QStringList{QStringLiteral("-n"), QStringLiteral("env")};
        for (const char *name : {"DISPLAY", "PATH", "CMAKE_BUILD_PARALLEL_LEVEL", "DPKG_ADMINDIR"})
            arguments << QLatin1String(name) + QLatin1Char('=') + given.value(QLatin1String(name));
        arguments << QStringLiteral("bash") << path << QStringLiteral("play");
    } else if (as == As::user && switchesUsers) {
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
    if (switchesUsers)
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
                QString::fromLocal8Bit(script->readAllStandardOutput()) + errorOutput(script);
    return text;
}

void SetupTest::displayThatAnswersNothingIsFoundFirst_data()
{
    QTest::addColumn<QStringList>("settings"); // NAME=value, or NAME to remove it; {none}: no server's number
    QTest::addColumn<bool>("compositor");      // one listening at wayland-test in the runtime folder
    QTest::addColumn<QString>("shell");
    QTest::newRow("an X display with no server") << QStringList{"DISPLAY={none}"} << false << "bash";
    QTest::newRow("a Wayland display with no compositor")
        << QStringList{"DISPLAY", "WAYLAND_DISPLAY=wayland-gone"} << false << "bash";
    QTest::newRow("both, gone") << QStringList{"DISPLAY={none}", "WAYLAND_DISPLAY=wayland-gone"} << false << "bash";
    QTest::newRow("no display at all") << QStringList{"DISPLAY"} << false << "bash";
    // The Wayland library takes a WAYLAND_SOCKET that is set, empty too, and then looks nowhere else.
    QTest::newRow("an empty WAYLAND_SOCKET, a compositor at WAYLAND_DISPLAY")
        << QStringList{"DISPLAY", "WAYLAND_SOCKET=", "WAYLAND_DISPLAY=wayland-test"} << true << "bash";
    // sh runs bash on the script, which then reads it as bash.
    QTest::newRow("started with sh, not bash") << QStringList{"DISPLAY={none}"} << false << "sh";
}

// Within seconds, before a folder is made or a package looked for: the sentence, status 1.
void SetupTest::displayThatAnswersNothingIsFoundFirst()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, compositor);
    QFETCH(QString, shell);
    QVERIFY(!first.isEmpty());
    settings.replaceInStrings(QStringLiteral("{none}"), noServer.name());
    const QString socket = runtime.filePath(QStringLiteral("wayland-test"));
    const int listening = compositor ? listeningSocket(socket) : -1;
    QVERIFY(!compositor || listening >= 0);
    auto *script = running.emplace_back(new QProcess);
    script->setProcessEnvironment(scriptEnvironment(settings));
    script->setWorkingDirectory(first);
    script->setStandardInputFile(QProcess::nullDevice());
    script->start(shell, {QStringLiteral("tools/setup.sh"), QStringLiteral("play")});
    const bool ended = script->waitForFinished(10000);
    if (listening >= 0) {
        close(listening);
        QFile::remove(socket);
    }
    QVERIFY2(ended, "the script did not end within 10 s");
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
    QProcess script, second;
    startInGroup(script, clone, QStringLiteral("play"), nothingInstalledEnvironment());
    QVERIFY(script.waitForStarted());
    for (int waited = 0; waited < 100 && !askedToInstall().startsWith(QLatin1String("install ")); ++waited)
        QTest::qWait(100);
    QVERIFY2(askedToInstall().startsWith(QLatin1String("install ")),
             qPrintable(QString::fromLocal8Bit(script.readAllStandardError())));
    // A second command meanwhile says what the first is doing.
    startInGroup(second, clone, QStringLiteral("play"), nothingInstalledEnvironment());
    const QString waits = QStringLiteral("Another set-up command is installing Debian packages before it builds in "
                                         "build/: waiting for it to finish.\n");
    QString secondOutput;
    for (int waited = 0; waited < 100 && !secondOutput.contains(waits); ++waited) {
        second.waitForReadyRead(100);
        secondOutput += QString::fromLocal8Bit(second.readAllStandardError());
    }
    QCOMPARE(::kill(-static_cast<pid_t>(second.processId()), SIGINT), 0);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(secondOutput, waits);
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

void SetupTest::stoppedInstallIsMended_data()
{
    // What dpkg's database holds of util-linux where an install stopped, as its Status field and
    // what follows it; the journal holds an entry when dpkg was stopped before it wrote the status.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<bool>("reinstalled"); // as only a new unpacking mends it
    const QString awaited = QStringLiteral("install ok triggers-awaited\nTriggers-Awaited: man-db");
    const QString pending = QStringLiteral("install ok triggers-pending\nTriggers-Pending: /usr/share/man");
    QTest::newRow("an entry in the journal") << "install ok installed" << true << false;
    QTest::newRow("unpacked") << "install ok unpacked" << false << false;
    QTest::newRow("half-configured") << "install ok half-configured" << false << false;
    QTest::newRow("awaiting triggers") << awaited << false << false;
    QTest::newRow("its triggers pending") << pending << false << false;
    QTest::newRow("half-installed") << "install ok half-installed" << false << true;
    QTest::newRow("to reinstall, unpacked") << "install reinstreq unpacked" << false << true;
    QTest::newRow("to reinstall, half-installed") << "install reinstreq half-installed" << false << true;
    QTest::newRow("to reinstall, half-installed, the journal too")
        << "install reinstreq half-installed" << true << true;
}

// An install stopped at any moment leaves dpkg's database in one of its states: the next run says
// so in one sentence, has dpkg configure what it can, has apt-get unpack again what needs it, and
// mends the rest as it installs; then it brings the system's font cache up to date.
void SetupTest::stoppedInstallIsMended()
{
    QFETCH(QString, state);
    QFETCH(bool, journal);
    QFETCH(bool, reinstalled);
    const QString clone = cloneFor(QStringLiteral("desktops"), false);
    QVERIFY(!clone.isEmpty());
    QTemporaryDir database;
    QVERIFY(writeDatabase(database.path(), {{QStringLiteral("util-linux"), state}}));
    if (journal)
        QVERIFY(writeScript(database.filePath(QStringLiteral("updates/0001")), ""));
    // The packages it names as installed: man-db, whose triggers one waits for, among them.
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("succeeds")), ""));
    QFile::remove(nothingInstalled.filePath(QStringLiteral("install")));
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, clone, As::test,
              nothingInstalledEnvironment(
                  {QStringLiteral("DISPLAY=") + display, QStringLiteral("DPKG_ADMINDIR=") + database.path()}));
    const bool ended = script->waitForFinished(30000);
    QFile::remove(nothingInstalled.filePath(QStringLiteral("succeeds")));
    QVERIFY2(ended, "the script did not end within 30 s");
    const QString output = QString::fromLocal8Bit(script->readAllStandardOutput()) + errorOutput(script);
    QVERIFY2(output.startsWith(QLatin1String("An earlier install was stopped before it ended: finishing it first.\n")),
             qPrintable(output));
    QStringList asked = askedToInstall().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(asked.size() >= 3, qPrintable(asked.join('\n')));
    QCOMPARE(asked.takeFirst(), QStringLiteral("dpkg --configure -a"));
    if (reinstalled) {
        const QString reinstall = asked.takeFirst();
        QVERIFY2(reinstall.startsWith(QLatin1String("install ")) &&
                     reinstall.endsWith(QLatin1String(" --reinstall util-linux")),
                 qPrintable(reinstall));
    }
    const QString install = asked.takeFirst();
    QVERIFY2(install.startsWith(QLatin1String("install ")) && install.contains(QLatin1String(" --fix-broken ")) &&
                 install.contains(QLatin1String(" qt6-base-dev")) && !install.contains(QLatin1String("util-linux")),
             qPrintable(install));
    QCOMPARE(asked.takeFirst(), QStringLiteral("fc-cache --system-only"));
    QVERIFY2(asked.filter(QStringLiteral("install ")).isEmpty(), qPrintable(asked.join('\n')));
}

// The whole test command with stand-ins for CMake and CTest: both suites get the settings under
// which a missing tool fails its test, on the offscreen platform, each with a scratch TMPDIR of its
// own that is gone at the end. Ctrl-C during the suite ends the command within seconds, with
// status 130, and leaves nothing: no file in TMPDIR and no process that left the suite's group.
void SetupTest::testCommandRunsTheSuite_data()
{
    QTest::addColumn<bool>("interrupted");
    QTest::newRow("to its end") << false;
    QTest::newRow("Ctrl-C during the suite") << true;
}

void SetupTest::testCommandRunsTheSuite()
{
    QFETCH(bool, interrupted);
    const QString clone = cloneFor(QStringLiteral("desktops"), false);
    QVERIFY(!clone.isEmpty());
    QFile::remove(nothingInstalled.filePath(QStringLiteral("install")));
    QFile::remove(nothingInstalled.filePath(QStringLiteral("suiteready")));
    if (interrupted)
        QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("slowsuite")), ""));
    // The suite holds a display number, as a private X server does: its lock file, the suite's.
    const UnusedDisplay held;
    const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(held.name().mid(1));
    QProcess script;
    startInGroup(script, clone, QStringLiteral("test"),
                 nothingInstalledEnvironment({QStringLiteral("DPKG_ADMINDIR=") + installedDatabase.path(),
                                              QStringLiteral("DROPLINE_EXPECT_TOOLS"),
                                              QStringLiteral("SUITE_DISPLAY_LOCK=") + lock}));
    QVERIFY(script.waitForStarted());
    pid_t left = 0;
    QElapsedTimer sinceCtrlC;
    if (interrupted) {
        const QString ready = nothingInstalled.filePath(QStringLiteral("suiteready"));
        for (int waited = 0; waited < 300 && !QFileInfo(ready).size(); ++waited)
            script.waitForFinished(100);
        QFile::remove(nothingInstalled.filePath(QStringLiteral("slowsuite")));
        QFile pid(ready);
        QVERIFY2(pid.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(script.readAllStandardError())));
        left = pid.readAll().trimmed().toInt();
        QVERIFY(left > 0);
        sinceCtrlC.start();
        QCOMPARE(::kill(-static_cast<pid_t>(script.processId()), SIGINT), 0);
    }
    const bool ended = script.waitForFinished(interrupted ? 10000 : 60000);
    if (!ended) {
        ::kill(-static_cast<pid_t>(script.processId()), SIGKILL);
        script.waitForFinished(5000);
    }
    // Ended, once nothing but its exit status is left for its new parent to collect.
    const auto running = [](pid_t process) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        return stat.open(QIODevice::ReadOnly) && stat.readAll().split(')').last().trimmed().at(0) != 'Z';
    };
    // SIGKILL takes a moment to end a process: the limit is only the failure.
    for (int waited = 0; waited < 100 && left > 0 && running(left); ++waited)
        QTest::qWait(50);
    const bool stillThere = left > 0 && running(left);
    if (stillThere)
        ::kill(left, SIGKILL);
    const QString output = QString::fromLocal8Bit(script.readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("still running\n") + output));
    QVERIFY2(!stillThere, "a process the suite started is still running");
    QVERIFY2(!interrupted || !QFileInfo::exists(lock), qPrintable(lock + QStringLiteral(" is left")));
    QCOMPARE(script.exitCode(), interrupted ? 130 : 0);
    const QStringList suites =
        askedToInstall().split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^ctest ")));
    QCOMPARE(suites.size(), interrupted ? 1 : 2);
    QStringList folders;
    for (const QString &suite : suites) {
        const QRegularExpressionMatch settings =
            QRegularExpression(
                QStringLiteral(" in (\\S+): DROPLINE_EXPECT_TOOLS=1 QT_QPA_PLATFORM=offscreen TMPDIR=(\\S+)$"))
                .match(suite);
        QVERIFY2(settings.hasMatch(), qPrintable(suite));
        folders << QFileInfo(settings.captured(1)).fileName();
        QVERIFY2(!QFileInfo::exists(settings.captured(2)),
                 qPrintable(settings.captured(2) + QStringLiteral(" is left")));
    }
    const QStringList expected = interrupted ? QStringList{"build"} : QStringList{"build", "build-sanitize"};
    QCOMPARE(folders, expected);
    if (interrupted)
        QVERIFY2(sinceCtrlC.elapsed() < 5000,
                 qPrintable(QStringLiteral("ended %1 ms after Ctrl-C").arg(sinceCtrlC.elapsed())));
}

// A test whose tool is missing, run by itself and not under the test command, is one CTest counts
// as skipped, not as passed: here test_keysonx, with none of the X tools on PATH.
void SetupTest::testWithoutItsToolIsCountedAsSkipped()
{
    QTemporaryDir tools;
    QVERIFY(tools.isValid());
    const QStringList missing{"Xvfb", "openbox", "xdotool"};
    for (const QString &folder : {QStringLiteral("/usr/bin"), QStringLiteral("/bin")})
        for (const QFileInfo &program : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
            if (!missing.contains(program.fileName()) && !QFileInfo::exists(tools.filePath(program.fileName())))
                QFile::link(program.absoluteFilePath(), tools.filePath(program.fileName()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DROPLINE_EXPECT_TOOLS"));
    environment.insert(QStringLiteral("PATH"), tools.path());
    ToolSetup setup;
    setup.environment = environment;
    const Outcome ctest = run(QStringLiteral(CTEST_COMMAND),
                              {QStringLiteral("--test-dir"), QStringLiteral(BUILD_DIR), QStringLiteral("-R"),
                               QStringLiteral("^test_keysonx$")},
                              setup);
    QVERIFY2(ctest.exitCode == 0, qPrintable(ctest.output));
    QVERIFY2(QRegularExpression(QStringLiteral("test_keysonx \\.+\\s*\\*+Skipped")).match(ctest.output).hasMatch() &&
                 ctest.output.contains(QLatin1String("test_keysonx (Skipped)")),
             qPrintable(ctest.output));
}

// Under sudo, a run that installed says that it did and for whom it builds; one that had nothing
// to install says nothing of it (underSudoBuildsAsTheUser).
void SetupTest::underSudoSaysWhatItInstalled()
{
    const QString clone = cloneFor(QStringLiteral("installs under sudo"), true);
    QVERIFY(!clone.isEmpty());
    QTemporaryDir database;
    QVERIFY(writeDatabase(database.path(), {}));
    QVERIFY(chmod(QFile::encodeName(database.path()).constData(), 0777) == 0 &&
            chmod(QFile::encodeName(database.filePath(QStringLiteral("status"))).constData(), 0666) == 0);
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("succeeds")), ""));
    // The stand-ins note what they were asked here, run as root and then as the user.
    QVERIFY(writeScript(nothingInstalled.filePath(QStringLiteral("install")), ""));
    QVERIFY(QFile::setPermissions(nothingInstalled.filePath(QStringLiteral("install")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    auto *script = running.emplace_back(new QProcess);
    startPlay(*script, clone, As::rootForUser,
              nothingInstalledEnvironment({QStringLiteral("DPKG_ADMINDIR=") + database.path()}));
    const bool ended = script->waitForFinished(60000);
    QFile::remove(nothingInstalled.filePath(QStringLiteral("succeeds")));
    QVERIFY2(ended, "the script did not end within 60 s");
    const QString output = errorOutput(script);
    QVERIFY2(
        output.count(QStringLiteral("Run under sudo: installed as root; building as ") + user + QLatin1Char('.')) == 1,
        qPrintable(output));
    QVERIFY2(askedToInstall().contains(QLatin1String("cmake -S ")), qPrintable(askedToInstall()));
}

// sudo keeps DISPLAY but not XDG_RUNTIME_DIR: on a Wayland desktop, the script run under sudo
// finds the user's compositor in the user's runtime folder, /run/user/ and the user's id, and asks
// for Qt's Wayland plugin. The folder is made in a mount namespace of the script's own, with a
// socket that takes connections there.
void SetupTest::underSudoFindsTheUsersCompositor()
{
    if (!switchesUsers)
        QSKIP("needs to act for another user, as root");
    ToolSetup quick;
    quick.seconds = 10;
    const Outcome unshare = run(QStringLiteral("unshare"),
                                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                 QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                 QStringLiteral("tmpfs"), QStringLiteral("/run/user")},
                                quick);
    if (unshare.exitCode != 0)
        QSKIP(qPrintable(QStringLiteral("this system refuses a mount namespace with a runtime folder of its own: ") +
                         unshare.output.trimmed()));
    const QString clone = cloneFor(QStringLiteral("installs under sudo"), true);
    QVERIFY(!clone.isEmpty());
    QFile::remove(nothingInstalled.filePath(QStringLiteral("install")));
    QProcessEnvironment environment = nothingInstalledEnvironment(
        {QStringLiteral("DISPLAY"), QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("SUDO_USER=") + user});
    const char *inNamespace = R"(
        mount -t tmpfs -o mode=0755 tmpfs /run/user || exit 90
        runtime=/run/user/$(id -u "$1")
        mkdir -m 0700 "$runtime" && chown "$1" "$runtime" || exit 91
        perl -MSocket -e 'socket(my $socket, PF_UNIX, SOCK_STREAM, 0) or exit 1;
            bind($socket, pack_sockaddr_un($ARGV[0])) or exit 1; listen($socket, 4) or exit 1; sleep 600' \
            "$runtime/wayland-0" &
        compositor=$!
        for try in $(seq 100); do [ -S "$runtime/wayland-0" ] && break; sleep 0.1; done
        shift
        "$@"
        status=$?
        kill $compositor
        exit $status)";
    ToolSetup setup;
    setup.environment = environment;
    setup.workingFolder = clone;
    setup.seconds = 60;
    const Outcome script =
        run(QStringLiteral("unshare"),
            {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
             QStringLiteral("sh"), QStringLiteral("-c"), QLatin1String(inNamespace), QStringLiteral("sh"), user,
             QStringLiteral("bash"), clone + QStringLiteral("/tools/setup.sh"), QStringLiteral("play")},
            setup);
    QVERIFY2(!script.output.contains(noDisplay), qPrintable(script.output));
    QVERIFY2(askedToInstall().contains(QLatin1String(" qt6-wayland")), qPrintable(askedToInstall() + script.output));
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
    QVERIFY2(!output.contains(QStringLiteral("installed as root")), qPrintable(output));
    QVERIFY(!aptWasRun());
    const Outcome others = run(QStringLiteral("find"), {first + QStringLiteral("/build"), QStringLiteral("!"),
                                                        QStringLiteral("-user"), user, QStringLiteral("-print")});
    QCOMPARE(others.exitCode, 0);
    QVERIFY2(others.output.isEmpty(), qPrintable(QStringLiteral("not the user's:\n") + others.output));

    // The size docs/testing.md gives of the play command's build folder.
    QFile page(QStringLiteral(PROJECT_SOURCE_DIR "/docs/testing.md"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpressionMatch stated =
        QRegularExpression(QStringLiteral("After the play command alone, as `du -sm` counts it, `build/` takes about "
                                          "(\\d+) MB, within (\\d+) %"))
            .match(QString::fromUtf8(page.readAll()).simplified());
    QVERIFY2(stated.hasMatch(), "docs/testing.md gives no size of the play command's build folder");
    const Outcome du = run(QStringLiteral("du"), {QStringLiteral("-sm"), first + QStringLiteral("/build")});
    QCOMPARE(du.exitCode, 0);
    const double measured = du.output.section(QLatin1Char('\t'), 0, 0).toDouble();
    const double about = stated.captured(1).toDouble(), within = stated.captured(2).toDouble() / 100;
    QVERIFY2(measured >= about * (1 - within) && measured <= about * (1 + within),
             qPrintable(QStringLiteral("the play command's build/ takes %1 MB: ").arg(measured) + stated.captured(0)));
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
// differ in the build path, time, umask, locale, time zone, home, environment, processors, the
// host's name where the system lets a process have a name of its own, and the rest of what
// reprotest varies here, and the .deb compared. Not the order of files, which needs a FUSE file
// system, nor the user, which it cannot vary with the host's name.
void SetupTest::packageIsTheSameUnderReprotest()
{
    DROPLINE_NEED_TOOL("reprotest", "reprotest");
    DROPLINE_NEED_TOOL("faketime", "faketime");
    const QString clone = cloneFor(QStringLiteral("reprotest"), false);
    QVERIFY(!clone.isEmpty());
    // reprotest varies the host's name in a user namespace of its own (unshare -r --uts), which a
    // chroot or a container may refuse: tried first, as reprotest would make it.
    QString variations = QStringLiteral("--variations=+all,-user_group,-fileordering");
    ToolSetup quick;
    quick.seconds = 10;
    const Outcome unshare =
        run(QStringLiteral("unshare"), {QStringLiteral("-r"), QStringLiteral("--uts"), QStringLiteral("true")}, quick);
    if (unshare.exitCode != 0) {
        variations += QStringLiteral(",-domain_host");
        qInfo("The host's name is not varied: this system refuses a user namespace (%s).",
              qPrintable(unshare.output.trimmed()));
    }
    const QString build = QStringLiteral("cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "
                                         ">/dev/null && cmake --build build --parallel 4 >/dev/null && cd build && "
                                         "cpack >/dev/null");
    const Outcome reprotest =
        run(QStringLiteral("reprotest"),
            {variations, QStringLiteral("--min-cpus=4"), build, QStringLiteral("build/dropline_*.deb")}, clone);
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
