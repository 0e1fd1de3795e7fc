# Sourced by the project's scripts: installs the Debian packages given that are not installed yet,
# with apt-get, as root or through sudo; waiting a while for another install to end. First it mends
# what an earlier install left half-done, as dpkg's own database records it.
#
#   install_log=FILE     where apt's whole output goes (a new file in TMPDIR when unset)
#   install_missing PACKAGE...
#   missing_packages PACKAGE...   those not installed, one a line
#
# It says in one line what it installs, and shows apt's progress: on a terminal one line that
# counts up, otherwise a line at every tenth. `installed` is 1 afterwards when it installed
# anything. When the install fails, its last error lines are shown and the log is named.

# dpkg's database, where dpkg and dpkg-query find it.
dpkg_database() { echo "${DPKG_ADMINDIR:-/var/lib/dpkg}"; }

# The packages that dpkg records in a state an install leaves only when it is stopped: half
# installed or marked for reinstalling (its second and third status letters H or R), unpacked,
# half configured, or waiting for triggers (U, F, W, t). The journal in updates/ is read too. A
# database dpkg cannot read is apt-get's to report, below.
packages_left_half_done() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' 2>/dev/null | awk 'substr($0, 2, 1) ~ /[HUFWt]/ || substr($0, 3, 1) == "R" { print $2 }' || true
}

# Those of them that dpkg cannot finish by configuring: their files are not all there.
packages_to_reinstall() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' 2>/dev/null | awk 'substr($0, 2, 1) == "H" || substr($0, 3, 1) == "R" { print $2 }' || true
}

# apt's status lines (APT::Status-Fd), as progress on standard error: "dlstatus:" and the file's
# number, or "pmstatus:" and the package, which may hold a colon; then the percentage and a text.
show_apt_progress() {
    local line rest field what shown='' step
    while IFS= read -r line; do
        case $line in
            dlstatus:*) what=Downloading rest=${line#dlstatus:*:} ;;
            pmstatus:*) what=Installing rest=${line#pmstatus:} ;;
            *) continue ;;
        esac
        field=
        while [[ "$rest" == *:* ]]; do
            field=${rest%%:*}
            rest=${rest#*:}
            [[ "$field" =~ ^[0-9]+(\.[0-9]*)?$ ]] && break
            field=
        done
        field=${field%%.*}
        field=${field:-0}
        if [ -t 2 ]; then
            # The download's last figure stays on its line when the install's begins.
            if [ -n "$shown" ] && [ "$shown" != "$what" ]; then printf '\n' >&2; fi
            printf '\r\033[K  %s: %d %%' "$what" "$((10#$field))" >&2
            shown=$what
        else
            step=$((10#$field / 10 * 10))
            [ "$shown" = "$what $step" ] || echo "  $what: $step %" >&2
            shown="$what $step"
        fi
    done
    if [ -t 2 ] && [ -n "$shown" ]; then printf '\n' >&2; fi
    return 0
}

# Runs the command as root, non-interactive, its whole output added to the log and its status
# lines, on descriptor 3, shown as progress.
as_root_logged() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive sh -c 'log=$1; shift; exec "$@" 3>&1 >>"$log" 2>&1' \
        sh "$install_log" "$@" | show_apt_progress
}

# The cause, from the log's last error lines (or its last lines), and where the rest is.
install_failed() {
    local cause
    cause=$(grep -E '^(E: |dpkg: |Err:)' "$install_log" | tail -n 8)
    [ -n "$cause" ] || cause=$(tail -n 8 "$install_log")
    printf '%s\n' "$cause" >&2
    echo "The install failed; apt's whole output is in $install_log." >&2
    exit 1
}

# The packages given that are not installed, one a line.
missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || echo "$package"
    done
}

install_missing() {
    installed=
    local missing=()
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -gt 0 ] || return 0

    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Installing ${missing[*]} needs root: run this as root or install sudo." >&2
            exit 1
        fi
        as_root=(sudo)
        # A password, if sudo asks for one, is asked for before any progress is shown.
        sudo true
    fi
    if [ -z "${install_log:-}" ]; then
        install_log=$(mktemp --tmpdir dropline-install.XXXXXX.log)
    fi

    # An install stopped half-way (by Ctrl-C, say) leaves dpkg's journal, or packages half done,
    # and apt-get refuses to go on until they are mended: dpkg configures what it can, apt-get
    # installs again what dpkg cannot finish (a package stopped while it was unpacked), and then
    # mends the dependencies.
    local journal half_done reinstall repair=()
    journal=$(ls -A "$(dpkg_database)/updates" 2>/dev/null || true)
    half_done=$(packages_left_half_done)
    if [ -n "$journal" ] || [ -n "$half_done" ]; then
        echo "An earlier install was stopped before it ended: finishing it first."
        as_root_logged dpkg --configure -a || true
        reinstall=$(packages_to_reinstall)
        repair=(--fix-broken)
    fi

    echo "Installing ${missing[*]}, which the command needs and this system lacks."
    as_root_logged apt-get update || install_failed
    # dpkg without a terminal of its own (apt-get gives it one by default, in a session apart), so
    # that Ctrl-C reaches it and its scripts as it reaches apt-get: otherwise apt-get only notes it
    # and the install runs to its end.
    local apt_install=(apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 -o Dpkg::Use-Pty=0
        -o APT::Status-Fd=3)
    if [ -n "${reinstall:-}" ]; then
        # shellcheck disable=SC2086 # package names, one a line
        as_root_logged "${apt_install[@]}" "${repair[@]}" --reinstall $reinstall || install_failed
    fi
    as_root_logged "${apt_install[@]}" "${repair[@]}" "${missing[@]}" || install_failed
    installed=1
    # A package's own script may add fonts after fontconfig built the system's cache in the same
    # install (fonts-urw-base35 writes /usr/share/fonts/X11/Type1 when it is set up after
    # fontconfig), and then every program run as a user writes a font cache in their home.
    if command -v fc-cache >/dev/null 2>&1; then
        "${as_root[@]}" fc-cache --system-only
    fi
}
