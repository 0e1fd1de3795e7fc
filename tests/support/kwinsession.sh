#!/usr/bin/env bash
# Runs a command inside a headless KWin, the window manager of KDE Plasma: kwin_wayland on a
# virtual screen of 1920 x 1080, with Xwayland, so that the command's X windows are managed as on
# a Plasma desktop. KWin has a session bus, a runtime folder and a home of its own, removed at the
# end; the command runs as KWin's session, with DISPLAY naming its Xwayland, and this exits with
# the command's status.
#
#   bash tests/support/kwinsession.sh COMMAND [ARGUMENT...]
#
# Exit status 77: skipped, saying why, where KWin, its Breeze window decoration (without which
# KWin draws no title bar) or dbus-run-session is not installed. The set-up does not install KWin,
# so this skips under DROPLINE_EXPECT_TOOLS too.
set -u

missing=()
command -v kwin_wayland >/dev/null || missing+=("kwin_wayland is not installed (package kwin-wayland)")
compgen -G "/usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so" >/dev/null ||
    missing+=("KWin's Breeze window decoration is not installed (package kwin-style-breeze)")
command -v dbus-run-session >/dev/null || missing+=("dbus-run-session is not installed (package dbus-daemon)")
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: $(IFS=';'; echo "${missing[*]}")"
    exit 77
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/dropline-kwin.XXXXXX")
kwin=
cleanup() {
    [ -z "$kwin" ] || kill "$kwin" 2>/dev/null
    [ -z "$kwin" ] || wait "$kwin" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The installed binary carries a file capability (cap_sys_resource) that a container's root may
# not be granted, and then it does not start: a copy without the capability runs as well.
cp "$(command -v kwin_wayland)" "$folder/kwin_wayland"
mkdir -m 700 "$folder/runtime" "$folder/home"
export XDG_RUNTIME_DIR="$folder/runtime" HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config"
export XDG_CACHE_HOME="$folder/home/.cache" XDG_DATA_HOME="$folder/home/.local/share"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb

# The session: the command, writing where this script writes, and its status kept for this script.
{
    echo '#!/usr/bin/env bash'
    printf 'exec >>%q 2>>%q\n' "/proc/$$/fd/1" "/proc/$$/fd/2"
    printf '%q ' "$@"
    printf '\necho $? >%q\n' "$folder/status"
} >"$folder/session"
chmod +x "$folder/session"

dbus-run-session -- "$folder/kwin_wayland" --virtual --xwayland --width 1920 --height 1080 --no-lockscreen \
    --no-global-shortcuts --exit-with-session "$folder/session" </dev/null >"$folder/kwin.log" 2>&1 &
kwin=$!
wait "$kwin"
kwin=
if [ ! -s "$folder/status" ]; then
    echo "FAIL: the command did not run to its end inside KWin; KWin said:"
    tail -n 20 "$folder/kwin.log"
    exit 1
fi
exit "$(cat "$folder/status")"
