# Sourced by the test's launchers of private servers.
#
#   stop_process PID SECONDS
#
# Asks the process to end, forces it once SECONDS have passed, and reaps it. An empty PID is no
# process.
stop_process() {
    [ -n "$1" ] || return 0
    kill -TERM "$1" 2>/dev/null
    for _ in $(seq $(($2 * 50))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.02
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
