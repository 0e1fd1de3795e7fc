# Run while installing: writes the launcher, its Exec naming the program by the absolute path it
# is installed at under the prefix given then (desktops hide a launcher whose program is not on
# PATH, and a prefix such as ~/.local joins PATH only at the next login).
#   DROPLINE_LAUNCHER_TEMPLATE  the launcher, with @DROPLINE_EXEC@ for its Exec value
#   DROPLINE_LAUNCHER           the file to write
#   DROPLINE_PROGRAM_FOLDER     the program's folder under the prefix
# Its own variables stay here, out of the install script that includes it.
block()
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(APPEND prefix "${DROPLINE_PROGRAM_FOLDER}" dropline OUTPUT_VARIABLE program)

# The desktop entry rules: a path holding a reserved character is quoted, with " ` $ \ escaped
# inside the quotes; then, as in any value, every \ is doubled, and a % is written %%.
set(DROPLINE_EXEC "${program}")
if(program MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" DROPLINE_EXEC "${program}")
    set(DROPLINE_EXEC "\"${DROPLINE_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" DROPLINE_EXEC "${DROPLINE_EXEC}")
string(REPLACE "%" "%%" DROPLINE_EXEC "${DROPLINE_EXEC}")

configure_file("${DROPLINE_LAUNCHER_TEMPLATE}" "${DROPLINE_LAUNCHER}" @ONLY)
endblock()
