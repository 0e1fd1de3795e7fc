#!/usr/bin/env bash
# Installs what Dropline needs on Debian 12 when it is missing, builds it, and then either starts
# the game (play) or runs the whole test suite (test). The whole output of the install and the
# builds goes to build/setup.log; the terminal gets a line for each step and its progress.

# Started with sh (dash on Debian), the script starts again with bash: only this part is read by
# sh, so it keeps to what sh reads.
if [ -z "${BASH_VERSION:-}" ]; then
    exec bash "$0" "$@"
fi

set -euo pipefail
# Ctrl-C ends the command at whatever step, even one whose program takes the signal and ends as if
# it had finished: nothing after it runs, and no window opens. A test suite that is running is
# ended first, with what it started (end_suite below).
trap 'exit 130' INT

usage() { echo "usage: $0 play|test" >&2; exit 2; }
[ $# -eq 1 ] || usage
case "$1" in play|test) ;; *) usage ;; esac
mode=$1

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build"
sanitize_dir="$source_dir/build-sanitize"
# shellcheck source=tools/display.sh
source "$source_dir/tools/display.sh"
# shellcheck source=tools/packages.sh
source "$source_dir/tools/packages.sh"

# The script installs through sudo by itself. Run under sudo all the same, it installs as root and
# builds as the user who ran sudo, so that the build folders stay theirs.
builder=
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    builder=$SUDO_USER
fi
# sudo keeps DISPLAY but not the runtime folder where the user's Wayland compositor listens.
if [ -n "$builder" ] && [ -z "${XDG_RUNTIME_DIR:-}" ] && [ -d "/run/user/$(id -u "$builder")" ]; then
    export XDG_RUNTIME_DIR=/run/user/$(id -u "$builder")
fi

as_builder() {
    if [ -n "$builder" ]; then
        setpriv --reuid="$builder" --regid="$(id -g "$builder")" --init-groups -- "$@"
    else
        "$@"
    fi
}

# Before a minute of installing and building, not after it.
if [ "$mode" = play ] && ! display_answers; then
    echo "Dropline needs a graphical desktop, and no display was found to open its window on." >&2
    exit 1
fi

build_dirs=("$build_dir")
[ "$mode" = play ] || build_dirs+=("$sanitize_dir")
# A build folder left by a run as root is no CMake error later, but this.
for dir in "${build_dirs[@]}"; do
    if [ -e "$dir" ] && [ -n "$(as_builder find "$dir" ! -writable -print -quit 2>/dev/null || echo "$dir")" ]; then
        echo "${dir#"$source_dir"/}/ holds files that ${builder:-you} cannot write, left by an earlier run as root" \
            "(under sudo, say): remove it with \"sudo rm -rf $dir\" and run this command again." >&2
        exit 1
    fi
done

# As many compile jobs as processors, unless CMake's own setting says otherwise.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# One command at a time in a build folder: the lock is on the folder itself, held while it is
# configured, built and tested, and kept from the processes started meanwhile (descriptor 9 is
# closed for each), so that nothing they leave running holds it.
# The holder writes what it is doing in the folder's .setup-doing, for the one that waits.
lock() {
    as_builder mkdir -p "$1"
    exec 9<"$1"
    if ! flock --nonblock 9; then
        local doing
        doing=$(cat "$1/.setup-doing" 2>/dev/null || true)
        case "$doing" in
            installing) doing="installing Debian packages before it builds in" ;;
            testing) doing="running the tests in" ;;
            *) doing="building in" ;;
        esac
        echo "Another set-up command is $doing ${1#"$source_dir"/}/: waiting for it to finish." >&2
        flock 9
    fi
    locked=$1
    doing building
}
unlock() {
    : >"$locked/.setup-doing"
    exec 9<&-
}
# The file is made by the builder, so that root, writing in it, leaves it the builder's.
doing() {
    [ -e "$locked/.setup-doing" ] || as_builder touch "$locked/.setup-doing"
    echo "$1" >"$locked/.setup-doing"
}

# The whole output of the install and of the builds, kept for a failure to name. A run that goes
# on as the user after installing as root adds to its log.
setup_log=$build_dir/setup.log
start_log() {
    [ -n "${DROPLINE_SETUP_CONTINUES:-}" ] || as_builder sh -c ': >"$0"' "$setup_log"
    install_log=$setup_log
}

# Shows one line for the step, and then, from CMake's lines on standard input (all of which go to
# the log), the build's percentage: on a terminal one line that counts up, otherwise a line at
# every tenth.
show_build_progress() {
    local line shown=
    tee -a "$setup_log" | while IFS= read -r line; do
        [[ "$line" =~ ^\[\ *([0-9]+)%\] ]] || continue
        if [ -t 2 ]; then
            printf '\r\033[K  Building: %d %%' "${BASH_REMATCH[1]}" >&2
            shown=1
        elif [ "$shown" != $((BASH_REMATCH[1] / 10)) ]; then
            shown=$((BASH_REMATCH[1] / 10))
            echo "  Building: $((shown * 10)) %" >&2
        fi
    done
    if [ -t 2 ]; then printf '\r\033[K' >&2; fi
    return 0
}

# Configures and builds the folder, with CMake's options after it; on failure shows the errors
# and names the log.
build() {
    local folder=$1
    shift
    echo "Building in ${folder#"$source_dir"/}/ ($jobs jobs at once)." >&2
    if ! cmake -S "$source_dir" -B "$folder" "$@" 2>&1 9<&- | tee -a "$setup_log" >/dev/null; then
        grep -A 8 -m 3 'CMake Error' "$setup_log" >&2 || tail -n 20 "$setup_log" >&2
        echo "The build could not be configured; its whole output is in ${setup_log#"$source_dir"/}." >&2
        exit 1
    fi
    if ! cmake --build "$folder" --parallel "$jobs" 2>&1 9<&- | show_build_progress; then
        grep -E -m 20 -B 2 -A 4 ': (fatal )?error|CMake Error|Error [0-9]+' "$setup_log" >&2 || tail -n 20 "$setup_log" >&2
        echo "The build failed; its whole output is in ${setup_log#"$source_dir"/}." >&2
        exit 1
    fi
}

# The test suite, in the build folder given, with a scratch folder of its own as TMPDIR and in a
# process group of its own: ended by Ctrl-C, the suite and everything it started are stopped
# within seconds, a process that left the group too (every one holds the suite's TMPDIR), and the
# scratch folder is removed, with whatever the tests and the tools they ran left in it.
suite_group=
suite_folder=
run_suite() {
    suite_folder=$(mktemp -d "${TMPDIR:-/tmp}/dropline-suite.XXXXXX")
    # A check that acts for another user reaches its own folders in it.
    chmod 755 "$suite_folder"
    (cd "$1" && TMPDIR=$suite_folder QT_QPA_PLATFORM=offscreen \
        exec setsid ctest --output-on-failure --parallel "$(nproc)" </dev/null 9<&-) &
    suite_group=$!
    local status=0
    wait "$suite_group" || status=$?
    suite_group=
    end_suite
    return "$status"
}
end_suite() {
    local members=
    if [ -n "$suite_group" ]; then
        # The group's processes, by the group's number in /proc/PID/stat (after the command's name).
        members=$(cat /proc/[0-9]*/stat 2>/dev/null |
            awk -v group="$suite_group" '{ pid = $1; sub(/.*\) /, ""); if ($3 == group) print pid }' || true)
        # Ctrl-C, passed on as a terminal gives it, and then no more waiting.
        kill -INT -- "-$suite_group" 2>/dev/null || true
        for _ in $(seq 20); do
            kill -0 -- "-$suite_group" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$suite_group" 2>/dev/null || true
        suite_group=
    fi
    if [ -n "$suite_folder" ]; then
        local left
        left=$(grep -lzxF "TMPDIR=$suite_folder" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true)
        # shellcheck disable=SC2086 # process ids
        [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
        # An X server or a check that held a display number leaves its lock file, and a server its
        # socket, where X keeps them: removed when the process the lock names was the suite's.
        local lock holder number
        for lock in /tmp/.X*-lock; do
            [ -f "$lock" ] || continue
            holder=$(tr -dc 0-9 <"$lock" 2>/dev/null || true)
            [ -n "$holder" ] && printf '%s\n%s\n' "$members" "$left" | grep -qx "$holder" || continue
            number=${lock#/tmp/.X}
            number=${number%-lock}
            rm -f "$lock" "/tmp/.X11-unix/X$number"
        done
        rm -rf "$suite_folder"
        suite_folder=
    fi
}
trap 'end_suite; exit 130' INT TERM
trap 'end_suite' EXIT

# What the game and every command of the README need: the build tools, Qt, the X and Wayland
# client libraries through which the program finds its display, Qt's translation tools and its own
# texts in other languages, the fonts the game asks for (Liberation for Times New Roman, DejaVu as
# the proportional sans-serif, Noto CJK for Chinese and Japanese), and what CPack needs to make the
# .deb (dpkg-shlibdeps from dpkg-dev, and file).
packages=(build-essential cmake qt6-base-dev libxcb1-dev libwayland-dev qt6-tools-dev qt6-l10n-tools)
packages+=(qt6-translations-l10n fonts-liberation2 fonts-dejavu-core fonts-noto-cjk dpkg-dev file)
# Only the tests need these: git, for the set-up and package checks' scratch clones; Google
# Benchmark; clang, its sanitizer and fuzzer runtimes and the symbolizer that puts file names and
# lines into their reports, for the checked build; the tools that check the .deb, the launcher and
# the AppStream file, and Debian's check of reproducible builds with the clock it shifts; and an X
# server with a window manager, the X tools, the accessibility bus, GTK's theme for Qt, a Wayland
# compositor and Qt's Wayland platform, and KDE Plasma's window manager with its decoration and the
# description of its fake input (which types keys into a Wayland client's windows), for the tests
# that open real windows.
if [ "$mode" = test ]; then
    packages+=(git libbenchmark-dev)
    packages+=(clang libclang-rt-14-dev llvm)
    packages+=(lintian desktop-file-utils appstream reprotest faketime)
    packages+=(xvfb x11-utils openbox dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool)
    packages+=(qt6-gtk-platformtheme)
    packages+=(weston qt6-wayland)
    packages+=(kwin-wayland kwin-style-breeze plasma-wayland-protocols)
fi
# On a desktop with Wayland and no X server, Qt opens the window only through its Wayland plugin.
if [ "$mode" = play ] && ! x_answers && wayland_answers; then
    packages+=(qt6-wayland)
fi

# The install waits for the lock too, so that two commands do not run apt at once.
lock "$build_dir"
start_log
[ -z "$(missing_packages "${packages[@]}")" ] || doing installing
install_missing "${packages[@]}" 9<&-

if [ -n "$builder" ]; then
    unlock
    [ -z "$installed" ] || echo "Run under sudo: installed as root; building as $builder." >&2
    runtime=/run/user/$(id -u "$builder")
    [ -d "$runtime" ] || runtime=
    exec setpriv --reuid="$builder" --regid="$(id -g "$builder")" --init-groups -- \
        env -u SUDO_USER -u SUDO_UID -u SUDO_GID -u SUDO_COMMAND -u XDG_RUNTIME_DIR \
        HOME="$(getent passwd "$builder" | cut -d: -f6)" USER="$builder" LOGNAME="$builder" \
        ${runtime:+XDG_RUNTIME_DIR="$runtime"} DROPLINE_SETUP_CONTINUES=1 bash "$source_dir/tools/setup.sh" "$mode"
fi
doing building

if [ "$mode" = play ]; then
    # The game and what installs it, alone: no test, tool or benchmark.
    build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
    unlock
    exec "$build_dir/ui/dropline"
fi

# What is in the tree besides the build folders, to compare with what the checks leave in it.
tree_state() { git -C "$source_dir" status --porcelain --untracked-files=all 2>/dev/null || true; }
tree_before=$(tree_state)

# A test that needs a tool fails rather than skips when it is missing: everything it needs was
# installed above.
export DROPLINE_EXPECT_TOOLS=1

build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
doing testing
echo "Running the test suite in build/." >&2
run_suite "$build_dir"
unlock

# The whole suite again, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer and
# with the assertions on, plus a minute of fuzzing the replay tool's input.
lock "$sanitize_dir"
build "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_TESTING=ON -DDROPLINE_SANITIZE=ON -DDROPLINE_FUZZ=ON
doing testing
echo "Running the test suite again in build-sanitize/, with the sanitizers." >&2
run_suite "$sanitize_dir"
unlock

left=$(comm -13 <(echo "$tree_before" | sort) <(tree_state | sort))
if [ -n "$left" ]; then
    printf 'The checks left these in the tree:\n%s\n' "$left" >&2
    exit 1
fi
