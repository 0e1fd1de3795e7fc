# The hardening Debian builds its packages with (what `dpkg-buildflags` gives for
# DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12), so that the program in the .deb is built
# as Debian's own would be: position-independent, stack protector and stack clash protection,
# fortified libc calls, read-only relocations bound at start-up.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported()

add_library(dropline_hardening INTERFACE)
target_compile_options(dropline_hardening INTERFACE -fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "DROPLINE_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
        target_compile_options(dropline_hardening INTERFACE ${flag})
    endif()
endforeach()
# The fortified calls need the optimizer, and they would bypass AddressSanitizer's own checks of
# the same calls, so the debug and the checked builds go without.
if(NOT DROPLINE_SANITIZE)
    target_compile_definitions(dropline_hardening INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
target_link_options(dropline_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
# The flags each source was compiled with, in compile_commands.json: the checks read there what
# the program cannot show, the fortified calls among them.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
