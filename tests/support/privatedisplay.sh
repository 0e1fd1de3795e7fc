#!/usr/bin/env bash
# A private X server for a check of its own, and a window manager on it when asked: the one
# launcher that the C++ tests (tests/support/privatedisplay.h), the accessibility checks
# (tests/atspi/session.py) and the start-up benchmark (bench/startup.sh) all start.
#
#   bash tests/support/privatedisplay.sh [--window-manager] [--session] [--screen WIDTHxHEIGHTxDEPTH]
#       [--tcp] [--no-local-socket] [--authority FILE]
#
# Xvfb picks a free display itself (-displayfd; on TCP alone, the launcher picks it), does not reset when its last client leaves
# (-noreset: a short-lived client such as xwininfo leaving would reset it under a program that is
# connecting) and takes no TCP connection. With --window-manager, openbox runs on it too, and the
# launcher waits until openbox manages the screen. The screen is 1280x1024x24 unless given. For
# the checks of every form a display's name takes: --tcp has it take TCP connections too, at port
# 6000 + its number, as a display on another host does; --no-local-socket has it take them on TCP
# alone; --authority only from clients with the cookie in FILE (the Xauthority format), which
# the launcher also uses itself. With --session, a desktop session's own surroundings come too: a
# session bus, and a home that serves as every folder a desktop program writes in (HOME,
# XDG_RUNTIME_DIR and the XDG_*_HOME folders), so that whatever the checks run writes nothing in
# the home or the session of whoever runs them.
#
# Once the display takes clients, the launcher writes one line on standard output, the display's
# name (":N"), and with --session two more, the session bus's address and the home, and stays
# until it is sent SIGTERM, SIGINT or SIGHUP: it then stops the bus, openbox and then the server,
# each by its own process id, removes its folder (the home with it) and ends with status 0. It ends
# by itself, with status 1, if the server does.
#
# It ends so too when its caller ends, however the caller ends (an exit before its clean-up, an
# abort, SIGKILL from a test's time limit): the kernel sends it SIGTERM then (the parent-death
# signal, set through setpriv), and its server, window manager and bus get the same when it ends,
# even by SIGKILL. The caller's thread that started it counts as the caller: start it from a
# thread that lasts as long as the display is used.
#
# Otherwise it writes one line saying why on standard output and ends: with status 77 when a
# program it needs is not installed (the line names the package; the caller skips, or fails under
# DROPLINE_EXPECT_TOOLS), with status 1 when something did not start (the server's own messages
# follow on standard error).
set -uo pipefail

# The parent-death signal is set before the script runs again in the same process; the caller is
# the parent it had then, which must still be there once the signal is set, or it went unseen.
if [ "${DROPLINE_DISPLAY_CALLER:-}" != "$PPID" ]; then
    if ! command -v setpriv >/dev/null; then
        echo "setpriv is not installed (package util-linux)"
        exit 77
    fi
    DROPLINE_DISPLAY_CALLER=$PPID exec setpriv --pdeathsig TERM -- bash "$0" "$@"
fi
# A launcher that a program on the display starts has a caller of its own.
unset DROPLINE_DISPLAY_CALLER

window_manager=
session=
screen=1280x1024x24
listening=(-nolisten tcp)
tcp_alone=
while [ $# -gt 0 ]; do
    case "$1" in
        --window-manager) window_manager=1 ;;
        --session) session=1 ;;
        --screen) screen=${2:-}; shift ;;
        --tcp) listening+=(-listen tcp) ;;
        --no-local-socket) listening+=(-listen tcp -nolisten unix -nolisten local); tcp_alone=1 ;;
        --authority) listening+=(-auth "${2:-}"); export XAUTHORITY=${2:-}; shift ;;
        *)
            echo "usage: $0 [--window-manager] [--session] [--screen WIDTHxHEIGHTxDEPTH] [--tcp] [--no-local-socket]" \
                "[--authority FILE]"
            exit 2
            ;;
    esac
    shift
done

missing=()
command -v Xvfb >/dev/null || missing+=("Xvfb is not installed (package xvfb)")
[ -z "$window_manager" ] || command -v openbox >/dev/null || missing+=("openbox is not installed (package openbox)")
[ -z "$session" ] || command -v dbus-daemon >/dev/null || missing+=("dbus-daemon is not installed (package dbus)")
if [ ${#missing[@]} -gt 0 ]; then
    joined=$(printf '%s; ' "${missing[@]}")
    echo "${joined%; }"
    exit 77
fi

folder=$(mktemp -d /tmp/dropline-display-XXXXXX) || { echo "no temporary folder"; exit 1; }
# Everything the launcher starts carries its folder in its environment, and so does whatever those
# start in turn (the services the session bus starts), which tells them apart from any other.
export DROPLINE_DISPLAY_FOLDER=$folder
server=
manager=
bus=
lock=

# shellcheck source=tests/support/stopprocess.sh
source "$(dirname "${BASH_SOURCE[0]}")/stopprocess.sh"

stop() {
    trap - TERM INT HUP EXIT
    stop_process "$bus" 2
    stop_process "$manager" 2
    stop_process "$server" 2
    [ -z "$lock" ] || rm -f "$lock"
    rm -rf "$folder"
    exit "${1:-0}"
}
trap 'stop 0' TERM INT HUP
trap 'stop 1' EXIT
# A caller that has read the display's name may close its end: a later line must not end the
# launcher before it has stopped the others.
trap '' PIPE

failed() {
    echo "$1"
    [ -s "$folder/server.log" ] && cat "$folder/server.log" >&2
    stop 1
}

# On TCP alone the server locks no number, and -displayfd would give it the lowest one free on TCP,
# which a local server may hold, so that a client of ":N" reaches that one: it takes a number of
# its own instead, far above those, locked as a server locks it.
# A server of another root on this machine (a chroot's, a container's, whose /tmp is their own)
# answers for its number too, on the abstract socket and on TCP, which all roots share: a number
# one of those answers for is not free either.
answers_elsewhere() {
    grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null && return 0
    awk -v port="$(printf ':%04X' $((6000 + $1)))" '$2 ~ port "$" && $4 == "0A" { found = 1 } END { exit !found }' \
        /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
chosen=()
if [ -n "$tcp_alone" ]; then
    for _ in $(seq 50); do
        candidate=$((6100 + RANDOM % 800))
        [ -e "/tmp/.X11-unix/X$candidate" ] && continue
        answers_elsewhere "$candidate" && continue
        if (set -o noclobber; printf '%10d\n' $$ >"/tmp/.X$candidate-lock") 2>/dev/null; then
            lock=/tmp/.X$candidate-lock
            chosen=(":$candidate")
            break
        fi
    done
    [ -n "$lock" ] || failed "no display number was free"
fi

# Xvfb writes the display's number down the pipe once it takes clients.
mkfifo "$folder/number"
# Each program it starts gets SIGTERM when the launcher ends, as the launcher does when its caller
# does.
setpriv --pdeathsig TERM -- Xvfb "${chosen[@]}" -displayfd 3 -noreset "${listening[@]}" -screen 0 "$screen" \
    3>"$folder/number" </dev/null >/dev/null 2>"$folder/server.log" &
server=$!
read -r -t 10 number <"$folder/number"
case "${number:-}" in '' | *[!0-9]*) failed "Xvfb did not start within 10 seconds" ;; esac
export DISPLAY=":$number"

# Openbox runs its start-up command once it manages the screen; its settings and cache go to the
# launcher's folder.
if [ -n "$window_manager" ]; then
    XDG_CONFIG_HOME=$folder XDG_CACHE_HOME=$folder \
        setpriv --pdeathsig TERM -- openbox --sm-disable --startup "touch $folder/managed" \
        </dev/null >/dev/null 2>"$folder/manager.log" &
    manager=$!
    for _ in $(seq 200); do
        [ -e "$folder/managed" ] && break
        kill -0 "$manager" 2>/dev/null || break
        sleep 0.05
    done
    [ -e "$folder/managed" ] || failed "openbox did not start within 10 seconds"
fi

# The session's bus runs in the session's home and with it as every folder, as do the services it
# starts (the accessibility bus, the settings' service), and on the display, where the
# accessibility bus says where it is.
if [ -n "$session" ]; then
    home=$folder/home
    mkdir -m 700 "$home" || failed "no home for the session"
    export HOME=$home XDG_RUNTIME_DIR=$home XDG_CACHE_HOME=$home/.cache XDG_CONFIG_HOME=$home/.config \
        XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    mkfifo "$folder/bus"
    setpriv --pdeathsig TERM -- dbus-daemon --session --nofork --address="unix:path=$home/bus" --print-address=3 \
        3>"$folder/bus" </dev/null >/dev/null 2>"$folder/bus.log" &
    bus=$!
    read -r -t 10 address <"$folder/bus"
    [ -n "${address:-}" ] || { cat "$folder/bus.log" >&2; failed "the session bus did not start within 10 seconds"; }
fi

echo "$DISPLAY"
[ -z "$session" ] || printf '%s\n%s\n' "$address" "$home"
# Waits for a signal, or for the server to end by itself. A signal interrupts the wait and runs
# its trap.
wait "$server"
server=
failed "Xvfb ended by itself"
