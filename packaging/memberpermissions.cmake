# Run by CPack once the .deb is made: every member of the package's outer archive
# (debian-binary, control.tar.gz, data.tar.gz) gets the mode rw-r--r--, as dpkg-deb gives them.
# CPack writes these members from files it makes under the builder's umask, so under umask 002
# they would read rw-rw-r-- and the package would differ from one built under 022.
#
# An ar archive is "!<arch>\n" and then, for each member, a header of 60 characters (name 16,
# time 12, owner 6, group 6, mode 8, size 10, "`\n") and its data, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" length)
    set(header 8)
    while(header LESS length)
        math(EXPR at "${header} + 40")
        math(EXPR size_at "${header} + 48")
        file(READ "${package}" mode OFFSET ${at} LIMIT 8)
        file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${mode}" mode)
        string(STRIP "${size}" size)
        if(NOT size MATCHES "^[0-9]+$" OR NOT mode MATCHES "^100[0-7][0-7][0-7]$")
            message(FATAL_ERROR "${package}: no ar member's header at byte ${header}")
        endif()
        execute_process(COMMAND printf "100644  "
            COMMAND dd "of=${package}" bs=1 seek=${at} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
