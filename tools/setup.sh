#!/usr/bin/env bash
# Installs what Dropline needs on Debian 12 when it is missing, builds it, and then either starts
# the game (play) or runs the whole test suite (test).
set -euo pipefail

usage() { echo "usage: $0 play|test" >&2; exit 2; }
[ $# -eq 1 ] || usage
case "$1" in play|test) ;; *) usage ;; esac

# Before a minute of installing and building, not after it.
if [ "$1" = play ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Dropline needs a graphical desktop, and no display was found to open its window on." >&2
    exit 1
fi

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build"
# What the game and every command of the README need: the build tools, Qt, the fonts the game
# asks for (Liberation for Times New Roman, DejaVu as the proportional sans-serif), and what
# CPack needs to make the .deb (dpkg-shlibdeps from dpkg-dev, and file).
packages=(build-essential cmake qt6-base-dev fonts-liberation2 fonts-dejavu-core dpkg-dev file)
# Only the tests need these: Google Benchmark; clang, its sanitizer and fuzzer runtimes and the
# symbolizer that puts file names and lines into their reports, for the checked build; the tools
# that check the .deb, the launcher and the AppStream file; and an X server with a window manager
# for the tests that open real windows.
if [ "$1" = test ]; then
    packages+=(libbenchmark-dev)
    packages+=(clang libclang-rt-14-dev llvm)
    packages+=(lintian desktop-file-utils appstream)
    packages+=(xvfb x11-utils openbox dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool)
fi

# shellcheck source=tools/packages.sh
source "$source_dir/tools/packages.sh"
install_missing "${packages[@]}"

if [ "$1" = play ]; then
    # The game and what installs it, alone: no test, tool or benchmark.
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
    exec "$build_dir/ui/dropline"
fi

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"

# The whole suite again, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer, plus
# a minute of fuzzing the replay tool's input.
sanitize_dir="$source_dir/build-sanitize"
cmake -S "$source_dir" -B "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBUILD_TESTING=ON -DDROPLINE_SANITIZE=ON -DDROPLINE_FUZZ=ON >/dev/null
cmake --build "$sanitize_dir" --parallel "$(nproc)"
cd "$sanitize_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
