#pragma once

// Keys typed through KWin, as a player's keyboard types them: on Wayland a client's own window
// gets keys only from the compositor, with the serials the compositor hands out for them, and Qt
// asks for a window's activation on behalf of the last of them. KWin takes keys from its fake
// input interface (org_kde_kwin_fake_input), which it offers only to a program whose desktop
// entry lists it: so this program is given one, in the session's own data folder, and KDE's
// application cache is built anew to hold it. Keys are Linux input codes (KEY_O).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

class KWinFakeKeyboard
{
public:
    KWinFakeKeyboard() = default;
    KWinFakeKeyboard(const KWinFakeKeyboard &) = delete;
    KWinFakeKeyboard &operator=(const KWinFakeKeyboard &) = delete;
    ~KWinFakeKeyboard()
    {
        if (input)
            org_kde_kwin_fake_input_destroy(input);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }

    // Connects to the compositor named by WAYLAND_DISPLAY with fake input allowed; false, with
    // why() saying why, where it cannot.
    bool open()
    {
        const QString applications =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
        QFile entry(applications + QStringLiteral("/dropline-test-keyboard.desktop"));
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        if (!QDir().mkpath(applications) || !entry.open(QIODevice::WriteOnly))
            return failed(QStringLiteral("the desktop entry could not be written in ") + applications);
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Dropline test keyboard\nNoDisplay=true\n"
                                   "Exec=\"%1\"\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n")
                        .arg(program)
                        .toUtf8());
        entry.close();
        QProcess cache;
        cache.setProcessChannelMode(QProcess::MergedChannels);
        cache.start(QStringLiteral("kbuildsycoca5"), {});
        if (!cache.waitForFinished(60000) || cache.exitStatus() != QProcess::NormalExit || cache.exitCode() != 0)
            return failed(QStringLiteral("kbuildsycoca5 did not build KDE's application cache: ") +
                          QString::fromLocal8Bit(cache.readAll()));

        display = wl_display_connect(nullptr);
        if (!display)
            return failed(QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY"));
        registry = wl_display_get_registry(display);
        static const wl_registry_listener listener{&KWinFakeKeyboard::announced,
                                                   [](void *, wl_registry *, uint32_t) {}};
        wl_registry_add_listener(registry, &listener, this);
        if (wl_display_roundtrip(display) < 0 || !input)
            return failed(QStringLiteral("the compositor offers no fake input (org_kde_kwin_fake_input version 4)"));
        org_kde_kwin_fake_input_authenticate(input, "Dropline's tests", "typing keys into the game's windows");
        return wl_display_roundtrip(display) >= 0 || failed(QStringLiteral("the compositor closed the connection"));
    }

    QString why() const { return reason; }

    // A key pressed or let go; false if the compositor did not take it.
    bool press(int key) { return send(key, WL_KEYBOARD_KEY_STATE_PRESSED); }
    bool release(int key) { return send(key, WL_KEYBOARD_KEY_STATE_RELEASED); }

private:
    static void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
    {
        auto *self = static_cast<KWinFakeKeyboard *>(data);
        if (QByteArray(interface) == org_kde_kwin_fake_input_interface.name && version >= 4)
            self->input = static_cast<org_kde_kwin_fake_input *>(
                wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }

    bool send(int key, wl_keyboard_key_state state)
    {
        org_kde_kwin_fake_input_keyboard_key(input, key, state);
        return wl_display_roundtrip(display) >= 0;
    }

    bool failed(const QString &why)
    {
        reason = why;
        return false;
    }

    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    org_kde_kwin_fake_input *input = nullptr;
    QString reason;
};
