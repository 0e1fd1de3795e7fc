# Sourced by the project's scripts: installs the Debian packages given that are not installed yet,
# with apt-get, as root or through sudo; waiting a while for another install to end.
#
#   install_missing PACKAGE...

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Installing ${missing[*]} needs root: run this as root or install sudo." >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    # An install stopped half-way (by Ctrl-C, say) leaves dpkg's journal, and apt-get refuses to
    # go on until dpkg has gone through it. What dpkg cannot finish there (a package stopped while
    # it was unpacked) is what apt-get's --fix-broken installs again. dpkg's database is where dpkg
    # itself finds it.
    local repair=()
    if [ -n "$(ls -A "${DPKG_ADMINDIR:-/var/lib/dpkg}/updates" 2>/dev/null)" ]; then
        echo "An earlier install was stopped before it ended: finishing it first."
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive dpkg --configure -a >/dev/null 2>&1 || true
        repair=(--fix-broken)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    # dpkg without a terminal of its own (apt-get gives it one by default, in a session apart), so
    # that Ctrl-C reaches it and its scripts as it reaches apt-get: otherwise apt-get only notes it
    # and the install runs to its end.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=300 -o Dpkg::Use-Pty=0 "${repair[@]}" "${missing[@]}"
    # A package's own script may add fonts after fontconfig built the system's cache in the same
    # install (fonts-urw-base35 writes /usr/share/fonts/X11/Type1 when it is set up after
    # fontconfig), and then every program run as a user writes a font cache in their home.
    if command -v fc-cache >/dev/null 2>&1; then
        "${as_root[@]}" fc-cache --system-only
    fi
}
