#!/usr/bin/env bash
# The headless KWin session of tests/support/kwinsession.sh: it starts when every display number
# KWin would try by itself (0 to 99) is held by X servers of other roots on the machine, which hold
# only the abstract socket here; and when it is killed (SIGKILL, as a test's time limit does), KWin,
# Xwayland, the session bus and the command all end soon after, and its folder, the display's lock
# and socket file go. Skipped (77) where kwinsession.sh skips.
set -u
session="$(dirname "$0")/support/kwinsession.sh"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The running processes carrying the session's folder in their environment, one "pid command" a line.
processes_of() {
    local environment pid
    for environment in /proc/[0-9]*/environ; do
        pid=${environment#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] && continue
        if { tr '\0' '\n' <"$environment"; } 2>/dev/null | grep -qxF "DROPLINE_KWIN_FOLDER=$1" &&
            ! grep -q '^[^)]*) Z' "/proc/$pid/stat" 2>/dev/null; then
            echo "$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)"
        fi
    done
}

# Waits for the command to succeed, for up to the seconds given.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# 1. Display numbers 0 to 99 held on the abstract socket alone, as the servers of a chroot or a
# container hold theirs here; those a server of this machine already holds stay held by it. Where
# the system lets this make a network namespace of its own, the numbers are held in it alone, as
# the abstract sockets belong to the network namespace: the X servers of the others' checks on the
# machine are not crowded too.
holder='
import socket, sys
held = []
for number in range(100):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        server.bind("\0/tmp/.X11-unix/X%d" % number)
        server.listen(1)
        held.append(server)
    except OSError:
        server.close()
print("held", flush=True)
sys.stdin.read()
'
if [ "${1:-}" = --crowded ]; then
    coproc crowd { python3 -c "$holder"; }
    read -r word <&"${crowd[0]}"
    [ "${word:-}" = held ] || { echo "the display numbers 0 to 99 could not be held"; exit 1; }
    bash "$session" xprop -root _NET_SUPPORTING_WM_CHECK 2>&1
    status=$?
    exec {crowd[1]}>&-
    wait "$crowd_PID"
    exit $status
fi
if unshare --net true 2>/dev/null; then
    output=$(unshare --net -- bash "$0" --crowded)
elif unshare --user --map-root-user --net true 2>/dev/null; then
    output=$(unshare --user --map-root-user --net -- bash "$0" --crowded)
else
    echo "NOTE: no network namespace is permitted here, so the numbers are held for the whole machine"
    output=$(bash "$0" --crowded)
fi
status=$?
if [ $status -eq 77 ]; then
    echo "$output"
    exit 77
fi
case "$status:$output" in
    0:*"window id #"*) echo "PASS: KWin manages its Xwayland while display numbers 0 to 99 are held elsewhere" ;;
    *) fail "with display numbers 0 to 99 held elsewhere, the session ended with $status:"$'\n'"$output" ;;
esac

# 2. The session killed while its command runs.
ready=$(mktemp -u "${TMPDIR:-/tmp}/dropline-kwin-ready.XXXXXX")
mkfifo "$ready"
bash "$session" bash -c 'echo "$DROPLINE_KWIN_FOLDER $DISPLAY" >"$1"; sleep 600' - "$ready" &
caller=$!
read -r -t 60 folder display <"$ready"
rm -f "$ready"
if [ -z "${folder:-}" ]; then
    fail "the command never ran inside KWin"
    kill -KILL "$caller"
else
    number=${display#:}
    started=$(processes_of "$folder")
    before=$failures
    for program in kwin_wayland Xwayland dbus-daemon sleep; do
        grep -q "^[0-9]* [^ ]*$program " <<<"$started" || fail "no $program in the session:"$'\n'"$started"
    done
    kill -KILL "$caller"
    wait "$caller" 2>/dev/null
    # Nothing seen started is nothing seen left either.
    [ $failures -eq $before ] || exit 1
    nothing_left() { [ -z "$(processes_of "$folder")" ] && [ ! -e "$folder" ] &&
        [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; }
    if wait_for 30 nothing_left; then
        echo "PASS: a killed session leaves no process, folder, lock or socket file behind"
    else
        fail "30 seconds after the session was killed, these are left:"$'\n'"$(processes_of "$folder")"$'\n'"$(ls -d \
            "$folder" "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number" 2>/dev/null)"
        processes_of "$folder" | while read -r pid _; do kill -KILL "$pid"; done
    fi
fi
exit $((failures > 0))
