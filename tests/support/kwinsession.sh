#!/usr/bin/env bash
# Runs a command inside a headless KWin, the window manager of KDE Plasma: kwin_wayland on a
# virtual screen of 1920 x 1080, with Xwayland, so that the command's X windows are managed as on
# a Plasma desktop. KWin has a session bus, a runtime folder and a home of its own, removed at the
# end; the command runs as KWin's session, with DISPLAY naming its Xwayland, and this exits with
# the command's status.
#
#   bash tests/support/kwinsession.sh COMMAND [ARGUMENT...]
#
# Xwayland's display is chosen here, not by KWin: KWin 5.27 tries only the numbers 0 to 99, and
# gives up when each is taken, by a lock file here or by the abstract socket, which the X servers of
# every root on the machine share (a chroot's, a container's, each with its own /tmp), as many
# at once may hold those while the suite runs. The number is one far above those that no server
# here or elsewhere holds, locked as an X server locks it; its two listening sockets, the socket
# file and the abstract one, are made here and handed to KWin, which hands them to Xwayland.
#
# Everything it starts ends when it ends, however it ends (SIGKILL from a test's time limit too):
# the bus and KWin get SIGTERM from the kernel then (the parent-death signal), Xwayland ends with
# KWin's Wayland connection, and the command gets SIGTERM when KWin ends. Each carries
# DROPLINE_KWIN_FOLDER, the session's folder, in its environment, which tells them from any other.
#
# Exit status 77: skipped, saying why, where KWin, its Breeze window decoration (without which
# KWin draws no title bar), Xwayland, dbus-daemon, setpriv or python3 is not installed; exit status
# 1 instead under DROPLINE_EXPECT_TOOLS, which says the set-up installed them all.
set -u

missing=()
command -v kwin_wayland >/dev/null || missing+=("kwin_wayland is not installed (package kwin-wayland)")
compgen -G "/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so" >/dev/null ||
    missing+=("KWin's Breeze window decoration is not installed (package kwin-style-breeze)")
command -v Xwayland >/dev/null || missing+=("Xwayland is not installed (package xwayland)")
command -v dbus-daemon >/dev/null || missing+=("dbus-daemon is not installed (package dbus-daemon)")
command -v setpriv >/dev/null || missing+=("setpriv is not installed (package util-linux)")
command -v python3 >/dev/null || missing+=("python3 is not installed (package python3)")
if [ ${#missing[@]} -gt 0 ]; then
    if [ -n "${DROPLINE_EXPECT_TOOLS:-}" ]; then
        echo "FAIL: $(IFS=';'; echo "${missing[*]}"), and DROPLINE_EXPECT_TOOLS says it should be"
        exit 1
    fi
    echo "SKIP: $(IFS=';'; echo "${missing[*]}")"
    exit 77
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/dropline-kwin.XXXXXX")
export DROPLINE_KWIN_FOLDER=$folder
bus=
kwin=

# shellcheck source=tests/support/stopprocess.sh
source "$(dirname "${BASH_SOURCE[0]}")/stopprocess.sh"

cleanup() {
    stop_process "$kwin" 5
    stop_process "$bus" 5
    if [ -s "$folder/display" ]; then
        number=$(cat "$folder/display")
        rm -f "/tmp/.X11-unix/X$number" "/tmp/.X$number-lock"
    fi
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# Where this script is killed and cannot clean up, a process of its own does, once this script and
# everything it started have ended: they all hold the writing end of its pipe.
exec {reaper}> >(
    exec >/dev/null 2>&1
    read -r _
    number=$(cat "$folder/display" 2>/dev/null) && rm -f "/tmp/.X11-unix/X$number" "/tmp/.X$number-lock"
    rm -rf "$folder"
)

# The installed binary carries a file capability (cap_sys_resource) that a container's root may
# not be granted, and then it does not start: a copy without the capability runs as well.
cp "$(command -v kwin_wayland)" "$folder/kwin_wayland"
mkdir -m 700 "$folder/runtime" "$folder/home"
export XDG_RUNTIME_DIR="$folder/runtime" HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config"
export XDG_CACHE_HOME="$folder/home/.cache" XDG_DATA_HOME="$folder/home/.local/share"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS XAUTHORITY
export QT_QPA_PLATFORM=xcb

# The session: the command, writing where this script writes, and its status kept for this script.
# It runs again at once with the parent-death signal set, KWin being its parent, and the command
# gets the same from it.
{
    echo '#!/usr/bin/env bash'
    echo '[ "${DROPLINE_KWIN_SESSION:-}" = "$PPID" ] || DROPLINE_KWIN_SESSION=$PPID exec setpriv --pdeathsig TERM -- bash "$0"'
    printf 'exec >>%q 2>>%q\n' "/proc/$$/fd/1" "/proc/$$/fd/2"
    printf 'setpriv --pdeathsig TERM -- '
    printf '%q ' "$@"
    printf '\necho $? >%q\n' "$folder/status"
} >"$folder/session"
chmod +x "$folder/session"

# The session bus.
mkfifo "$folder/bus"
setpriv --pdeathsig TERM -- dbus-daemon --session --nofork --address="unix:path=$folder/runtime/bus" \
    --print-address=3 3>"$folder/bus" </dev/null >/dev/null 2>"$folder/bus.log" &
bus=$!
read -r -t 10 address <"$folder/bus"
if [ -z "${address:-}" ]; then
    echo "FAIL: the session bus did not start within 10 seconds:"
    cat "$folder/bus.log"
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS=$address

# Takes the display's number and its listening sockets, then becomes KWin, with the parent-death
# signal set. A number is taken when its lock file is made here and both its sockets are bound: a
# server of another root that holds it holds its abstract socket, or listens on its TCP port.
# The lock names the process that holds the sockets, as an X server's lock names the server, so
# that it counts as stale once that process has gone, as X servers count it.
choose_and_run='
import ctypes, fcntl, os, random, signal, socket, sys

caller, folder = int(sys.argv[1]), sys.argv[2]
if ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM) != 0 or os.getppid() != caller:
    sys.exit("the parent-death signal could not be set, or its caller has already gone")

def listens_on_tcp(port):
    wanted = ":%04X" % port
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as lines:
                for line in list(lines)[1:]:
                    fields = line.split()
                    if fields[1].endswith(wanted) and fields[3] == "0A":
                        return True
        except OSError:
            pass
    return False

# A lock whose process has gone, left by a session killed with everything it started.
def stale(lock):
    try:
        with open(lock) as text:
            os.kill(int(text.read().strip()), 0)
    except ProcessLookupError:
        return True
    except (OSError, ValueError):
        pass
    return False

def listening(address):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        server.bind(address)
        server.listen(64)
    except OSError:
        server.close()
        return None
    return server

# One session chooses at a time, so that a lock found stale and removed is not one another session
# has just made; the hold ends as this becomes KWin.
if not os.path.isdir("/tmp/.X11-unix"):
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    os.chmod("/tmp/.X11-unix", 0o1777)  # as the first X server of a fresh root makes it
fcntl.flock(os.open("/tmp/.X11-unix", os.O_RDONLY), fcntl.LOCK_EX)
for number in random.sample(range(5000, 6000), 50):
    if listens_on_tcp(6000 + number):
        continue
    lock = "/tmp/.X%d-lock" % number
    path = "/tmp/.X11-unix/X%d" % number
    if stale(lock):
        for leftover in (lock, path):
            try:
                os.unlink(leftover)
            except OSError:
                pass
    try:
        handle = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except OSError:
        continue
    os.write(handle, b"%10d\n" % os.getpid())
    os.close(handle)
    abstract = listening("\0" + path)
    named = None
    if abstract is not None and not os.path.exists(path):
        named = listening(path)
    if named is None:
        if abstract is not None:
            abstract.close()
        os.unlink(lock)
        continue
    with open(os.path.join(folder, "display"), "w") as chosen:
        chosen.write("%d\n" % number)
    descriptors = [named.detach(), abstract.detach()]
    for descriptor in descriptors:
        os.set_inheritable(descriptor, True)
    command = [sys.argv[3]] + ["--xwayland-fd=%d" % descriptor for descriptor in descriptors]
    command += ["--xwayland-display=:%d" % number] + sys.argv[4:]
    os.execv(command[0], command)
sys.exit("no free display number among 50 tried")
'
python3 -c "$choose_and_run" "$$" "$folder" "$folder/kwin_wayland" --virtual --xwayland --width 1920 --height 1080 \
    --no-lockscreen --no-global-shortcuts --exit-with-session "$folder/session" </dev/null >"$folder/kwin.log" 2>&1 &
kwin=$!
wait "$kwin"
kwin=
if [ ! -s "$folder/status" ]; then
    echo "FAIL: the command did not run to its end inside KWin; KWin said:"
    tail -n 20 "$folder/kwin.log"
    exit 1
fi
exit "$(cat "$folder/status")"
