#pragma once

// An X server of a test's own, with no window manager, for the programs the test starts: Xvfb on a
// display it picks itself, stopped with the test.

#include <QProcess>
#include <QString>
#include <QStringList>

// How a test's server takes clients besides its local socket.
struct XvfbAccess {
    bool tcp = false;        // on TCP too, at port 6000 + its number, as a display on another host is
    bool localSocket = true; // on the local socket, abstract and in /tmp/.X11-unix
    QString authority;       // only clients with the cookie in this file (the Xauthority format), if set
};

class XvfbServer
{
public:
    XvfbServer() { server.setProcessChannelMode(QProcess::SeparateChannels); }
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;
    ~XvfbServer() { stop(); }

    // Starts the server and waits until it takes clients; false, with why() saying why, if it does
    // not. The server writes its display's number on standard output once it is ready.
    bool start(const XvfbAccess &access = {})
    {
        // No reset when the last client leaves: the tests' own short-lived clients (xwininfo, xdotool)
        // would otherwise have the server reset under a program that is connecting at that moment.
        QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                              QStringLiteral("-screen"),    QStringLiteral("0"), QStringLiteral("1280x1024x24")};
        arguments << (access.tcp ? QStringLiteral("-listen") : QStringLiteral("-nolisten")) << QStringLiteral("tcp");
        if (!access.localSocket)
            arguments << QStringLiteral("-nolisten") << QStringLiteral("unix") << QStringLiteral("-nolisten")
                      << QStringLiteral("local");
        if (!access.authority.isEmpty())
            arguments << QStringLiteral("-auth") << access.authority;
        server.start(QStringLiteral("Xvfb"), arguments);
        if (!server.waitForStarted(10000)) {
            failure = server.errorString();
            return false;
        }
        QByteArray number;
        while (!number.endsWith('\n') && server.waitForReadyRead(20000))
            number += server.readAllStandardOutput();
        if (number.trimmed().isEmpty()) {
            failure = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server.readAllStandardError());
            return false;
        }
        display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return true;
    }

    void stop()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished(5000);
        }
    }

    // ":N", once started.
    const QString &name() const { return display; }
    const QString &why() const { return failure; }

private:
    QProcess server;
    QString display;
    QString failure;
};
