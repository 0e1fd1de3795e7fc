#pragma once

// A private X server for a test, with a window manager and a desktop session's bus and home on it
// when asked, started through the one launcher every check shares (tests/support/privatedisplay.sh,
// which says what it does) and stopped with the test, or by the launcher itself when the test ends
// without stopping it. It may be started before the application object exists, as a test of the
// test's own windows must: the application connects to its display once, at its start. Start it
// from the test's main thread: the launcher ends when the thread that started it does.
//
//     PrivateDisplay display;
//     display.start({.windowManager = true, .screen = "1920x1080x24"});
//     ...
//     DROPLINE_NEED_DISPLAY(display); // in a test function: skips or fails unless it runs
//     program.setProcessEnvironment(...DISPLAY=display.name()...);
//     display.windows().contains("\"Dropline - 2 Player\"");

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "neededtool.h"
#include "toolrun.h"

extern char **environ;

class PrivateDisplay
{
public:
    struct Options {
        bool windowManager = false; // openbox
        const char *screen = "1280x1024x24";
        bool tcp = false;                // on TCP too, at port 6000 + its number
        bool localSocket = true;         // false: on TCP alone
        const char *authority = nullptr; // only for clients with the cookie in this Xauthority file
        bool session = false;            // a session bus, and a home of its own for every folder
    };

    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;
    ~PrivateDisplay() { stop(); }

    // Starts the launcher and waits until the display takes clients: true then, and name() is its
    // name; false otherwise, and why() says why.
    bool start() { return start(Options{}); }
    bool start(Options options)
    {
        stop();
        int pipeEnds[2];
        // Kept from every other program the test starts: the launcher's line must not wait for them.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            failure = QStringLiteral("no pipe");
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        std::vector<const char *> arguments{"bash", DROPLINE_PRIVATE_DISPLAY, "--screen", options.screen};
        if (options.windowManager)
            arguments.push_back("--window-manager");
        if (options.tcp)
            arguments.push_back("--tcp");
        if (!options.localSocket)
            arguments.push_back("--no-local-socket");
        if (options.authority)
            arguments.insert(arguments.end(), {"--authority", options.authority});
        if (options.session)
            arguments.push_back("--session");
        arguments.push_back(nullptr);
        char *const *argumentList = const_cast<char *const *>(arguments.data());
        if (posix_spawnp(&launcher, "bash", &actions, nullptr, argumentList, environ) != 0)
            launcher = 0;
        authority = options.authority ? QString::fromLocal8Bit(options.authority) : QString();
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);

        // The launcher's first line: the display's name, or why there is none; with a session, its bus
        // and its home follow.
        auto nextLine = [&] {
            QByteArray line;
            pollfd reading{pipeEnds[0], POLLIN, 0};
            char character = 0;
            while (launcher > 0 && poll(&reading, 1, 30000) > 0 && read(pipeEnds[0], &character, 1) == 1 &&
                   character != '\n')
                line += character;
            return line;
        };
        const QByteArray line = nextLine();
        if (line.startsWith(':') && options.session) {
            bus = QString::fromLocal8Bit(nextLine());
            home = QString::fromLocal8Bit(nextLine());
        }
        close(pipeEnds[0]);
        if (line.startsWith(':') && (!options.session || !home.isEmpty())) {
            display = QString::fromLatin1(line);
            return true;
        }
        int status = 0;
        if (launcher > 0 && waitpid(launcher, &status, 0) == launcher)
            launcher = 0;
        missing = WIFEXITED(status) && WEXITSTATUS(status) == missingStatus;
        failure = line.isEmpty() ? QStringLiteral("the private display did not start within 30 seconds")
                                 : QString::fromLocal8Bit(line);
        stop();
        return false;
    }

    // Stops the launcher by its process id, which stops the window manager and the server.
    void stop()
    {
        if (launcher > 0) {
            kill(launcher, SIGTERM);
            for (int wait = 0; wait < 500 && waitpid(launcher, nullptr, WNOHANG) == 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (waitpid(launcher, nullptr, WNOHANG) == 0) {
                kill(launcher, SIGKILL);
                waitpid(launcher, nullptr, 0);
            }
        }
        launcher = 0;
        display.clear();
        bus.clear();
        home.clear();
    }

    // The windows of this process go to the display: on X, not on a Wayland display it may have;
    // with a session, it is the session's: its bus, and its home for every folder.
    void useInThisProcess() const
    {
        qputenv("DISPLAY", display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
        if (home.isEmpty())
            return;
        const QByteArray folder = home.toLocal8Bit();
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toLocal8Bit());
        qunsetenv("AT_SPI_BUS_ADDRESS");
        for (const auto &[variable, under] : {std::pair{"HOME", ""},
                                              {"XDG_RUNTIME_DIR", ""},
                                              {"XDG_CACHE_HOME", "/.cache"},
                                              {"XDG_CONFIG_HOME", "/.config"},
                                              {"XDG_DATA_HOME", "/.local/share"},
                                              {"XDG_STATE_HOME", "/.local/state"}})
            qputenv(variable, folder + under);
    }

    // The windows on the display as xwininfo lists them, one a line:
    //     0x... "title": ("instance" "class")  size+position
    QString windows() const
    {
        ToolSetup setup;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        if (!authority.isEmpty())
            environment.insert(QStringLiteral("XAUTHORITY"), authority);
        setup.environment = environment;
        setup.errorsApart = true;
        setup.seconds = 10;
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}, setup).output;
    }

    bool running() const { return !display.isEmpty(); }
    // ":N", while it runs.
    const QString &name() const { return display; }
    // With a session: the bus's address, and the home (XDG_CONFIG_HOME is its .config).
    const QString &sessionBus() const { return bus; }
    const QString &sessionHome() const { return home; }
    // The launcher's process id, while it runs.
    pid_t launcherId() const { return launcher; }
    // Why it does not run, and whether that is a program not installed, which the text names.
    const QString &why() const { return failure; }
    bool toolMissing() const { return missing; }

private:
    static constexpr int missingStatus = 77;

    pid_t launcher = 0;
    QString display;
    QString bus;
    QString home;
    QString authority;
    QString failure;
    bool missing = false;
};

// Goes on only if the display runs: where a program it needs is missing the test skips (or fails
// under DROPLINE_EXPECT_TOOLS), as for any tool; where it did not start, the test fails.
#define DROPLINE_NEED_DISPLAY(display)                                                                                 \
    do {                                                                                                               \
        if (!(display).running()) {                                                                                    \
            if ((display).toolMissing())                                                                               \
                DROPLINE_MISSING((display).why());                                                                     \
            QFAIL(qPrintable(QStringLiteral("no private display: ") + (display).why()));                               \
        }                                                                                                              \
    } while (false)
