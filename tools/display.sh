# Sourced by the set-up script: whether a display answers where the program looks for one, as near
# as a shell comes to the program's own check (startup/displays.cpp, which asks libxcb and
# libwayland-client, not installed yet here), so that a display that answers nothing is found
# before anything is installed or built. Both are held to the same table of cases,
# tests/displaycases.txt, which says where they differ.
#
#   x_answers          status 0 when an X server answers at DISPLAY
#   wayland_answers    status 0 when a Wayland compositor answers at WAYLAND_SOCKET or WAYLAND_DISPLAY
#   display_answers    status 0 when either does
#
# A name or a handed-over connection that only the toolkit can try counts as answering.

# Whether something accepts connections on the local socket at the path; an abstract socket is
# named with a leading '@'. Perl's socket module is in perl-base, which every Debian has.
socket_listens() {
    perl -MSocket -e '
        my $path = shift;
        $path =~ s/^@/\0/;
        socket(my $connection, PF_UNIX, SOCK_STREAM, 0) or exit 1;
        connect($connection, pack_sockaddr_un($path)) or exit 1;' "$1" 2>/dev/null
}

# Whether a connection to the port is taken at the host, within 5 seconds.
tcp_answers() {
    timeout 5 bash -c 'exec 3<>"/dev/tcp/$0/$1"' "$1" "$2" 2>/dev/null
}

# A connection handed over by its descriptor's number: an open socket whose other end has not
# hung up. A compositor says nothing before its client does.
connection_answers() {
    perl -MSocket=MSG_PEEK,MSG_DONTWAIT -e '
        my $number = shift;
        $number =~ /^[0-9]{1,9}$/ or exit 1;
        open(my $connection, "+<&=", $number) or exit 1;
        -S $connection or exit 1;
        my $waiting = "";
        vec($waiting, $number, 1) = 1;
        select(my $ready = $waiting, undef, undef, 0) or exit 0;
        defined(recv($connection, my $first, 1, MSG_PEEK | MSG_DONTWAIT)) && length $first or exit 1;' "$1" 2>/dev/null
}

# A compositor where the Wayland library looks for one: the connection in WAYLAND_SOCKET alone when
# there is one; otherwise at WAYLAND_DISPLAY, a name in XDG_RUNTIME_DIR ("wayland-0" when unset) or
# a whole path.
wayland_answers() {
    if [ -n "${WAYLAND_SOCKET+set}" ]; then
        connection_answers "$WAYLAND_SOCKET"
        return
    fi
    local display=${WAYLAND_DISPLAY:-wayland-0}
    case "$display" in
        /*) socket_listens "$display" ;;
        *) [ -n "${XDG_RUNTIME_DIR:-}" ] && socket_listens "$XDG_RUNTIME_DIR/$display" ;;
    esac
}

# An X server at DISPLAY, [host]:number[.screen], where the X library connects: with no host or
# "unix", the local socket (abstract, then the file) and, for no host, then TCP on this machine;
# any other host, an IPv6 address in brackets, at its TCP port, 6000 + the number.
x_answers() {
    local display=${DISPLAY:-}
    [ -n "$display" ] || return 1
    [[ "$display" =~ ^(.*):([0-9]{1,5})(\.[0-9]+)?$ ]] || return 0 # not a name this reads: the toolkit decides
    local host=${BASH_REMATCH[1]} number=$((10#${BASH_REMATCH[2]}))
    [[ "$host" =~ ^\[(.*)\]$ ]] && host=${BASH_REMATCH[1]}
    if [ -n "$host" ] && [ "$host" != unix ]; then
        tcp_answers "$host" $((6000 + number))
        return
    fi
    socket_listens "@/tmp/.X11-unix/X$number" || socket_listens "/tmp/.X11-unix/X$number" ||
        { [ -z "$host" ] && tcp_answers localhost $((6000 + number)); }
}

display_answers() {
    wayland_answers || x_answers
}
