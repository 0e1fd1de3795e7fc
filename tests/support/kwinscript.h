#pragma once

// What KWin itself holds of the windows: a script run in the KWin of the session through its
// scripting interface on the session bus, which reports back a value as JSON, to an object this
// process puts on the same bus. KWin 5.27 loads a script from a file (org.kde.kwin.Scripting
// loadScript, which returns its number), runs it from the object named by that number, and gives
// it callDBus() to call out.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTest>

#include <optional>

class KWinScript final : public QDBusVirtualObject
{
public:
    // Puts the object that takes the reports on the session bus; false where it cannot, or where
    // no KWin answers on the bus.
    bool attach()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")) &&
               bus.registerVirtualObject(QLatin1String(path), this);
    }

    // The value that the script's body passed to report(value), or null if KWin did not take the
    // script or the report did not come. The body runs after a prelude that gives it report() and
    // ownWindows(), the windows of this process.
    QJsonValue run(const QString &body)
    {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/dropline-kwin-XXXXXX.js"));
        if (!file.open())
            return {};
        const QString prelude =
            QStringLiteral(R"(
function report(value) {
    callDBus("%1", "%2", "%3", "report", JSON.stringify(value));
}
function ownWindows() {
    var windows = workspace.clientList();
    var own = [];
    for (var i = 0; i < windows.length; ++i)
        if (windows[i].pid == %4)
            own.push(windows[i]);
    return own;
}
)")
                .arg(QDBusConnection::sessionBus().baseService(), QLatin1String(path), QLatin1String(interface))
                .arg(QCoreApplication::applicationPid());
        file.write((prelude + body).toUtf8());
        file.close();

        const QString plugin = QStringLiteral("dropline%1").arg(++scripts);
        const QDBusMessage loaded = callScripting(QStringLiteral("loadScript"), {file.fileName(), plugin});
        if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().value(0).toInt() < 0)
            return {};
        reported.reset();
        const QString script = QStringLiteral("/%1").arg(loaded.arguments().value(0).toInt());
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), script, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run")));
        (void)QTest::qWaitFor([this] { return reported.has_value(); }, 10000);
        callScripting(QStringLiteral("unloadScript"), {plugin});
        return reported.value_or(QJsonValue());
    }

    // The text as a string in a script.
    static QString literal(const QString &text)
    {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QLatin1String(interface) || message.member() != QLatin1String("report"))
            return false;
        const QByteArray text = message.arguments().value(0).toString().toUtf8();
        reported = QJsonDocument::fromJson(R"({"value": )" + text + "}").object().value(QLatin1String("value"));
        connection.send(message.createReply());
        return true;
    }

private:
    static QDBusMessage callScripting(const QString &method, const QVariantList &arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                                           QStringLiteral("org.kde.kwin.Scripting"), method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call);
    }

    static constexpr const char *path = "/dropline/kwinreport";
    static constexpr const char *interface = "org.dropline.KWinReport";

    std::optional<QJsonValue> reported;
    int scripts = 0;
};
