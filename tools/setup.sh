#!/usr/bin/env bash
# Installs what Dropline needs on Debian 12 when it is missing, builds it, and then either starts
# the game (play) or runs the whole test suite (test).
set -euo pipefail
# Ctrl-C ends the command at whatever step, even one whose program takes the signal and ends as if
# it had finished: nothing after it runs, and no window opens.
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
lock() {
    as_builder mkdir -p "$1"
    exec 9<"$1"
    if ! flock --nonblock 9; then
        echo "Another set-up command is building in ${1#"$source_dir"/}/: waiting for it to finish." >&2
        flock 9
    fi
}
unlock() { exec 9<&-; }

# What the game and every command of the README need: the build tools, Qt, the X and Wayland
# client libraries through which the program finds its display, the fonts the game asks for
# (Liberation for Times New Roman, DejaVu as the proportional sans-serif), and what CPack needs to
# make the .deb (dpkg-shlibdeps from dpkg-dev, and file).
packages=(build-essential cmake qt6-base-dev libxcb1-dev libwayland-dev fonts-liberation2 fonts-dejavu-core dpkg-dev file)
# Only the tests need these: git, for the set-up and package checks' scratch clones; Google
# Benchmark; clang, its sanitizer and fuzzer runtimes and the symbolizer that puts file names and
# lines into their reports, for the checked build; the tools that check the .deb, the launcher and
# the AppStream file, and Debian's check of reproducible builds with the clock it shifts; and an X
# server with a window manager, the X tools, the accessibility bus, GTK's theme for Qt, a Wayland
# compositor and Qt's Wayland platform, for the tests that open real windows.
if [ "$mode" = test ]; then
    packages+=(git libbenchmark-dev)
    packages+=(clang libclang-rt-14-dev llvm)
    packages+=(lintian desktop-file-utils appstream reprotest faketime)
    packages+=(xvfb x11-utils openbox dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool)
    packages+=(qt6-gtk-platformtheme)
    packages+=(weston qt6-wayland)
fi
# On a desktop with Wayland and no X server, Qt opens the window only through its Wayland plugin.
if [ "$mode" = play ] && ! x_answers && wayland_answers; then
    packages+=(qt6-wayland)
fi

# The install waits for the lock too, so that two commands do not run apt at once.
lock "$build_dir"
install_missing "${packages[@]}" 9<&-

if [ -n "$builder" ]; then
    unlock
    echo "Run under sudo: installed as root; building as $builder." >&2
    runtime=/run/user/$(id -u "$builder")
    [ -d "$runtime" ] || runtime=
    exec setpriv --reuid="$builder" --regid="$(id -g "$builder")" --init-groups -- \
        env -u SUDO_USER -u SUDO_UID -u SUDO_GID -u SUDO_COMMAND -u XDG_RUNTIME_DIR \
        HOME="$(getent passwd "$builder" | cut -d: -f6)" USER="$builder" LOGNAME="$builder" \
        ${runtime:+XDG_RUNTIME_DIR="$runtime"} bash "$source_dir/tools/setup.sh" "$mode"
fi

if [ "$mode" = play ]; then
    # The game and what installs it, alone: no test, tool or benchmark.
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null 9<&-
    cmake --build "$build_dir" --parallel "$jobs" 9<&-
    unlock
    exec "$build_dir/ui/dropline"
fi

# What is in the tree besides the build folders, to compare with what the checks leave in it.
tree_state() { git -C "$source_dir" status --porcelain --untracked-files=all 2>/dev/null || true; }
tree_before=$(tree_state)

# A test that needs a tool fails rather than skips when it is missing: everything it needs was
# installed above.
export DROPLINE_EXPECT_TOOLS=1

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null 9<&-
cmake --build "$build_dir" --parallel "$jobs" 9<&-
(cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" 9<&-)
unlock

# The whole suite again, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer and
# with the assertions on, plus a minute of fuzzing the replay tool's input.
lock "$sanitize_dir"
cmake -S "$source_dir" -B "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_TESTING=ON -DDROPLINE_SANITIZE=ON -DDROPLINE_FUZZ=ON >/dev/null 9<&-
cmake --build "$sanitize_dir" --parallel "$jobs" 9<&-
(cd "$sanitize_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" 9<&-)
unlock

left=$(comm -13 <(echo "$tree_before" | sort) <(tree_state | sort))
if [ -n "$left" ]; then
    printf 'The checks left these in the tree:\n%s\n' "$left" >&2
    exit 1
fi
