#!/usr/bin/env bash
# Runs each command as a login without a desktop session would, with HOME an empty folder and no
# XDG folder, session bus or accessibility bus named, and fails if one of them leaves anything in
# that home: the suite's checks write only in the build folder and in scratch folders they remove.
#
#   bash tests/support/homeleftalone.sh COMMAND... [--and COMMAND...]...
#
# The home is made in the working folder (the build's) and removed at the end. Each command must
# pass, too; one that skips (status 77) counts as passed, its home still checked.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND... [--and COMMAND...]..."; exit 2; }

home=$(mktemp -d "$PWD/home-left-alone-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT

failures=0
run() {
    echo "--- $* (HOME=$home)"
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS HOME="$home" "$@"
    status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        echo "FAIL: it ended with status $status"
        failures=$((failures + 1))
    fi
    left=$(cd "$home" && find . -mindepth 1 | sort)
    if [ -n "$left" ]; then
        echo "FAIL: it left in the home:"
        echo "$left"
        failures=$((failures + 1))
        find "$home" -mindepth 1 -delete
    fi
}

command=()
for argument in "$@"; do
    if [ "$argument" = --and ]; then
        run "${command[@]}"
        command=()
    else
        command+=("$argument")
    fi
done
[ ${#command[@]} -eq 0 ] || run "${command[@]}"
[ "$failures" -eq 0 ]
