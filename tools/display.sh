# Sourced by the set-up script: whether a display answers where the program looks for one, as the
# program itself looks (ui/windowsystem.cpp), so that a display that answers nothing is found
# before anything is installed or built.
#
#   display_answers    status 0 when a Wayland compositor or an X server answers

# Whether something accepts connections on the local socket at the path; an abstract socket is
# named with a leading '@'. Perl's socket module is in perl-base, which every Debian has.
socket_listens() {
    perl -MSocket -e '
        my $path = shift;
        $path =~ s/^@/\0/;
        socket(my $connection, PF_UNIX, SOCK_STREAM, 0) or exit 1;
        connect($connection, pack_sockaddr_un($path)) or exit 1;' "$1" 2>/dev/null
}

# A compositor at WAYLAND_DISPLAY, a name in XDG_RUNTIME_DIR ("wayland-0" when unset) or a path.
wayland_answers() {
    [ -z "${WAYLAND_SOCKET:-}" ] || return 0 # a connection handed over: only the toolkit can use it
    local display=${WAYLAND_DISPLAY:-wayland-0}
    case "$display" in
        /*) socket_listens "$display" ;;
        *) [ -n "${XDG_RUNTIME_DIR:-}" ] && socket_listens "$XDG_RUNTIME_DIR/$display" ;;
    esac
}

# An X server at DISPLAY: a local display ":N" through its socket, in the file system or
# abstract; a display on another host through its TCP port, 6000 + N.
x_answers() {
    local display=${DISPLAY:-}
    [ -n "$display" ] || return 1
    local host=${display%%:*} rest=${display#*:}
    local number=${rest%%.*}
    case "$number" in '' | *[!0-9]*) return 0 ;; esac # not a name this knows: the toolkit decides
    if [ -z "$host" ] || [ "$host" = unix ]; then
        socket_listens "/tmp/.X11-unix/X$number" || socket_listens "@/tmp/.X11-unix/X$number"
    else
        timeout 5 bash -c 'exec 3<>"/dev/tcp/$0/$1"' "$host" $((6000 + number)) 2>/dev/null
    fi
}

display_answers() {
    wayland_answers || x_answers
}
