#pragma once

// A Wayland compositor of a test's own: Debian's weston on its headless back end, with a runtime
// folder of its own where its socket is, stopped with the test, and ended by the kernel when the
// test ends without stopping it (its parent-death signal).

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

class WestonServer
{
public:
    WestonServer()
    {
        server.setProcessChannelMode(QProcess::MergedChannels);
        const pid_t test = getpid();
        server.setChildProcessModifier([test] {
            if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != test)
                _exit(1);
        });
    }
    WestonServer(const WestonServer &) = delete;
    WestonServer &operator=(const WestonServer &) = delete;
    ~WestonServer() { stop(); }

    // Starts the compositor with its socket at the name in its runtime folder and waits until it
    // takes clients; false, with why() saying why, if it does not.
    bool start(const QString &name)
    {
        // The runtime folder must be the user's alone, as a session's is.
        if (!folder.isValid() ||
            !QFile::setPermissions(folder.path(),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            failure = QStringLiteral("no runtime folder");
            return false;
        }
        socket = folder.filePath(name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        for (const char *variable : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"})
            environment.remove(QLatin1String(variable));
        server.setProcessEnvironment(environment);
        server.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                QStringLiteral("--socket=") + name, QStringLiteral("--idle-time=0")});
        if (!server.waitForStarted(10000)) {
            failure = server.errorString();
            return false;
        }
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); QThread::msleep(50)) {
            if (server.state() != QProcess::Running)
                break;
            if (takesClients())
                return true;
        }
        failure = QStringLiteral("weston did not take clients: ") + QString::fromLocal8Bit(server.readAll());
        return false;
    }

    void stop()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000)) {
                server.kill();
                server.waitForFinished(5000);
            }
        }
    }

    // The runtime folder, and the whole path of the socket in it.
    QString runtimeFolder() const { return folder.path(); }
    const QString &socketPath() const { return socket; }
    const QString &why() const { return failure; }

    // A new connection to the compositor that a program started next inherits; -1 if none.
    int connect() const
    {
        const QByteArray path = QFile::encodeName(socket);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
            return -1;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (connection >= 0 &&
            ::connect(connection, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            close(connection);
            return -1;
        }
        return connection;
    }

private:
    bool takesClients() const
    {
        const int connection = connect();
        if (connection < 0)
            return false;
        close(connection);
        return true;
    }

    QTemporaryDir folder;
    QProcess server;
    QString socket;
    QString failure;
};
