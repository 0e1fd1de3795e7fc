#!/usr/bin/env bash
# Runs a command inside a headless GNOME Shell, for checking the game's windows by hand under
# GNOME's window manager, mutter: gnome-shell on a virtual screen of 1920 x 1080 with its Xwayland,
# and GNOME's settings daemon for X programs (gsd-xsettings), so that the theme and font set with
# gsettings reach the program as on a GNOME desktop. The command runs with DISPLAY naming the
# shell's Xwayland, WAYLAND_DISPLAY its Wayland socket and the session bus of the shell, and this
# exits with the command's status. Not a test of the suite: the set-up does not install GNOME Shell.
#
#   bash tools/gnome-session-check.sh COMMAND [ARGUMENT...]
#   bash tools/gnome-session-check.sh bash -c 'gsettings set org.gnome.desktop.interface \
#       color-scheme prefer-dark; build/ui/dropline'
#
# Inside the session, DROPLINE_GNOME_SCREENSHOT names a program that saves the whole screen, as
# the shell draws it, title bars included, to the PNG file it is given. xdotool's keys reach the
# X windows; a Qt program other than the game, a test say, opens on Wayland here unless
# QT_QPA_PLATFORM=xcb is set. Orca is not started: the session has no session manager.
#
# The session has a mount and network namespace of its own, so that its X display numbers, lock
# files and sockets meet no other X server on the machine: a /tmp of its own (what is to be kept
# goes elsewhere, /var/tmp say), an empty /run/systemd, since GNOME Shell goes by logind wherever
# that folder says systemd runs, and a system bus of its own that offers no service, without which
# the shell's panel ends it. It needs root, gnome-shell, Xwayland, dbus-daemon, gsd-xsettings,
# unshare and setpriv. Everything it starts ends with it, however it ends.
set -u

if [ "${1:-}" != "--inside" ]; then
    missing=()
    for tool in gnome-shell Xwayland dbus-daemon unshare setpriv gdbus xdpyinfo; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ -x /usr/libexec/gsd-xsettings ] || missing+=(gsd-xsettings)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "not installed: ${missing[*]}" >&2
        exit 1
    fi
    if [ "$(id -u)" != 0 ] || [ $# -eq 0 ]; then
        echo "usage, as root: bash $0 COMMAND [ARGUMENT...]" >&2
        exit 2
    fi
    # Outside /tmp, which the session replaces with its own; the session removes it as it ends.
    # unshare ignores SIGTERM while its child runs, and sends it SIGTERM when it ends itself.
    folder=$(mktemp -d /var/tmp/dropline-gnome.XXXXXX)
    trap 'exit 1' INT TERM HUP
    setpriv --pdeathsig KILL -- unshare --mount --net --fork --kill-child=TERM bash "$0" --inside "$folder" "$@" <&0 &
    wait $!
    exit $?
fi

folder=$2
shift 2
bus=
system=
shell=
command=
settings=

# shellcheck source=tests/support/stopprocess.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/stopprocess.sh"

cleanup() {
    stop_process "$command" 5
    stop_process "$settings" 5
    stop_process "$shell" 10
    stop_process "$system" 5
    stop_process "$bus" 5
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

mount --make-rprivate / &&
    mount -t tmpfs -o mode=755 none /run/systemd &&
    mount -t tmpfs -o mode=1777 none /tmp || exit 1
mkdir -m 1777 /tmp/.X11-unix
ip link set lo up 2>/dev/null

mkdir -m 700 "$folder/runtime" "$folder/home"
export XDG_RUNTIME_DIR="$folder/runtime" HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config"
export XDG_CACHE_HOME="$folder/home/.cache" XDG_DATA_HOME="$folder/home/.local/share"
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS XAUTHORITY
unset QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORMTHEME GTK_THEME

# Starts a bus with the configuration given (--session or --config-file=FILE) and prints its address.
start_bus() {
    mkfifo "$folder/$2.address"
    setpriv --pdeathsig TERM -- dbus-daemon "$1" --nofork --address="unix:path=$folder/runtime/$2" \
        --print-address=3 3>"$folder/$2.address" </dev/null >/dev/null 2>"$folder/$2.log" &
    echo $! >"$folder/$2.pid"
    read -r -t 10 address <"$folder/$2.address"
    if [ -z "${address:-}" ]; then
        echo "the $2 bus did not start:" >&2
        cat "$folder/$2.log" >&2
        return 1
    fi
}

start_bus --session bus || exit 1
bus=$(cat "$folder/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=$address
# The shell's panel asks the system bus for power and network services and ends where there is no
# system bus at all: one of the session's own, which offers none of them.
cat >"$folder/system.conf" <<EOF
<busconfig>
  <listen>unix:path=$folder/runtime/system</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
start_bus --config-file="$folder/system.conf" system || exit 1
system=$(cat "$folder/system.pid")
export DBUS_SYSTEM_BUS_ADDRESS=$address

setpriv --pdeathsig TERM -- gnome-shell --headless --wayland --virtual-monitor 1920x1080 \
    --wayland-display=wayland-0 </dev/null >"$folder/shell.log" 2>&1 &
shell=$!
if ! timeout 30 gdbus wait --session org.gnome.Shell || ! kill -0 "$shell" 2>/dev/null; then
    echo "GNOME Shell did not start; it said:" >&2
    tail -n 30 "$folder/shell.log" >&2
    exit 1
fi
export WAYLAND_DISPLAY=wayland-0
# mutter names the display its programs are to use in its log, and writes their X cookie.
for _ in $(seq 100); do
    number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$folder/shell.log" | head -n 1)
    cookie=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
    [ -n "$number" ] && [ -n "$cookie" ] && break
    sleep 0.1
done
export DISPLAY=:${number:-0} XAUTHORITY=${cookie:-}
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
if ! xdpyinfo >/dev/null 2>&1; then
    echo "GNOME Shell's Xwayland does not answer at $DISPLAY; the shell said:" >&2
    grep -v -e '^$' -e Gjs-CRITICAL -e '== Stack' "$folder/shell.log" | head -n 30 >&2
    exit 1
fi

setpriv --pdeathsig TERM -- /usr/libexec/gsd-xsettings </dev/null >"$folder/xsettings.log" 2>&1 &
settings=$!
timeout 10 gdbus wait --session org.gnome.SettingsDaemon.XSettings

# The shell starts in its overview, which a player leaves at once to use the windows.
for _ in $(seq 50); do
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null 2>&1
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive 2>/dev/null |
        grep -q false && break
    sleep 0.2
done

# The shell takes a screenshot for a program that holds the name GNOME's screenshot tool holds.
cat >"$folder/screenshot" <<'EOF'
#!/usr/bin/python3
import sys
from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
              GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), None, 0, -1)
done, saved = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                            "org.gnome.Shell.Screenshot", "Screenshot",
                            GLib.Variant("(bbs)", (False, False, sys.argv[1])), None, 0, 10000).unpack()
sys.exit(0 if done else "the shell saved no screenshot")
EOF
chmod +x "$folder/screenshot"
export DROPLINE_GNOME_SCREENSHOT=$folder/screenshot

# In the background, so that a signal to this script is handled at once, the command ending too.
setpriv --pdeathsig TERM -- "$@" <&0 &
command=$!
wait "$command"
status=$?
command=
exit "$status"
