#!/usr/bin/env bash
# Measures Dropline's start-up, memory and idle use beside a minimal Qt Widgets program of the same
# shape (bench/startup/minimal.cpp), both on a private Xvfb display.
#
#   bash bench/startup.sh [RUNS]      (RUNS defaults to 21)
#
# After one warm-up of each, the two programs run alternately, RUNS times each: each run times
# the start until the window is mapped and until it is first drawn, with the processor time used
# by then, and reads VmRSS and Pss 1.5 s after the drawing. Then three runs of each, and one of
# Dropline with the About box open (its animation stopped, as it opens), measure what the process
# uses over 10 s with no input. The script prints the medians and the ratios Dropline / minimal.
#
# There is no window manager on the display: both programs ask to be maximized and both keep the
# restored window's place and size (528 x 340 pixels), so they draw the same area.
set -euo pipefail

runs=${1:-21}
case "$runs" in '' | *[!0-9]* | 0) echo "usage: $0 [RUNS]" >&2; exit 2 ;; esac

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$source_dir/build"
packages=(build-essential cmake qt6-base-dev fonts-liberation2 xvfb libx11-dev libxdamage-dev libxtst-dev)

# shellcheck source=tools/packages.sh
source "$source_dir/tools/packages.sh"
install_missing "${packages[@]}"

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target dropline dropline-minimal dropline-startwatch >/dev/null

dropline="$build_dir/ui/dropline"
minimal="$build_dir/bench/startup/dropline-minimal"
watch="$build_dir/bench/startup/dropline-startwatch"

work=$(mktemp -d)
display_pid=
cleanup() {
    if [ -n "$display_pid" ]; then
        kill "$display_pid" 2>/dev/null || true
        wait "$display_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The private X server every check shares (tests/support/privatedisplay.sh), here with no window
# manager. It writes the display's name once the display takes clients, and stops when told to.
mkfifo "$work/display"
bash "$source_dir/tests/support/privatedisplay.sh" --screen 1920x1080x24 >"$work/display" &
display_pid=$!
read -r display <"$work/display" || true
case "$display" in :*) ;; *) echo "No private display: $display" >&2; exit 1 ;; esac

# The same surroundings for both programs: the X platform, a private runtime folder.
mkdir -m 700 "$work/runtime"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR

# Prints the medians and ratios from the watcher's lines, given the files of the timed runs
# (dropline, minimal) and of the idle ones (dropline-idle, minimal-idle, about).
report() {
    awk -v runs="$runs" -v idle_runs="$idle_runs" '
    function value(line, key,    fields, i, pair) {
        split(line, fields, " ")
        for (i in fields) {
            split(fields[i], pair, "=")
            if (pair[1] == key)
                return pair[2] + 0
        }
        return -1
    }
    function median(list, n,    sorted, i, j, v) {
        for (i = 1; i <= n; ++i) {
            v = list[i]
            for (j = i - 1; j >= 1 && sorted[j] > v; --j)
                sorted[j + 1] = sorted[j]
            sorted[j + 1] = v
        }
        return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
    }
    FNR == 1 { file = FILENAME; sub(".*/", "", file) }
    { lines[file, FNR] = $0 }
    END {
        split("painted_ms mapped_ms startup_cpu_ms vmrss_kb pss_kb", keys, " ")
        split("start-up until first drawn (ms)|start-up until mapped (ms)|processor time by then (ms)|" \
              "VmRSS 1.5 s after (KiB)|Pss 1.5 s after (KiB)", labels, "|")
        printf "\n%-34s %10s %10s %8s %10s\n", "median of " runs " runs", "dropline", "minimal", "ratio", "run ratio"
        for (k = 1; k <= 5; ++k) {
            for (i = 1; i <= runs; ++i) {
                d[i] = value(lines["dropline", i], keys[k])
                m[i] = value(lines["minimal", i], keys[k])
                r[i] = d[i] / m[i]
            }
            md = median(d, runs)
            mm = median(m, runs)
            printf "%-34s %10.1f %10.1f %8.3f %10.3f\n", labels[k], md, mm, md / mm, median(r, runs)
        }
        printf "\nidle, 10 s with no input            CPU ticks   CPU (us)   wake-ups  (largest of %d runs)\n", idle_runs
        for (p = 1; p <= 3; ++p) {
            name = p == 1 ? "dropline-idle" : p == 2 ? "minimal-idle" : "about"
            n = p == 3 ? 1 : idle_runs
            ticks = cpu = wakeups = 0
            for (i = 1; i <= n; ++i) {
                line = lines[name, i]
                if (value(line, "idle_ticks") > ticks) ticks = value(line, "idle_ticks")
                if (value(line, "idle_cpu_us") > cpu) cpu = value(line, "idle_cpu_us")
                if (value(line, "idle_wakeups") > wakeups) wakeups = value(line, "idle_wakeups")
            }
            title = p == 1 ? "dropline" : p == 2 ? "minimal" : "dropline, About box open"
            printf "%-34s %10d %10d %10d\n", title, ticks, cpu, wakeups
        }
    }' "$@"
}

measure() { # name, watcher options..., -- program
    local name=$1
    shift
    "$watch" "$@" 2>>"$work/programs.log" >>"$work/$name" || {
        echo "The measurement of $name failed:" >&2
        tail -n 5 "$work/programs.log" >&2
        exit 1
    }
}

idle_runs=3
echo "Warming up, then $runs runs of each program and $idle_runs idle runs, alternately" \
    "(about $((runs * 4 + idle_runs * 24 + 15)) s) ..."
measure warmup --settle 200 --idle 0 -- "$dropline"
measure warmup --settle 200 --idle 0 -- "$minimal"
# Each goes first in every other pair, so neither always follows the other's exit.
for ((run = 1; run <= runs + idle_runs; ++run)); do
    kind= idle=0
    ((run > runs)) && kind=-idle idle=10
    if ((run % 2)); then
        measure "dropline$kind" --idle "$idle" -- "$dropline"
        measure "minimal$kind" --idle "$idle" -- "$minimal"
    else
        measure "minimal$kind" --idle "$idle" -- "$minimal"
        measure "dropline$kind" --idle "$idle" -- "$dropline"
    fi
done
# Alt+A opens the About menu (one window maps), A chooses "About..." (the box maps).
measure about --keys Alt_L+a,a -- "$dropline"

report "$work"/{dropline,minimal,dropline-idle,minimal-idle,about}
