# Run first when installing: notes in install_folders.txt, beside CMake's install_manifest.txt of
# the files, every folder that the install is about to create, so that removing the files and
# then those folders takes away what the install made and nothing that was there before. A
# folder noted by an earlier install that is still there stays noted; the list is written deepest
# first, as rmdir takes them.
#   DROPLINE_INSTALL_FOLDERS  the folders the install puts files in, under the prefix
#   DROPLINE_FOLDER_LIST      the list to write
# Its own variables stay here, out of the install script that includes it.
block()
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
set(prefix "$ENV{DESTDIR}${prefix}")
set(created)
if(EXISTS "${DROPLINE_FOLDER_LIST}")
    file(STRINGS "${DROPLINE_FOLDER_LIST}" earlier)
    foreach(folder IN LISTS earlier)
        if(IS_DIRECTORY "${folder}")
            list(APPEND created "${folder}")
        endif()
    endforeach()
endif()
foreach(folder IN LISTS DROPLINE_INSTALL_FOLDERS)
    cmake_path(APPEND prefix "${folder}" OUTPUT_VARIABLE path)
    while(NOT EXISTS "${path}")
        list(APPEND created "${path}")
        cmake_path(GET path PARENT_PATH path)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(SORT created)
list(REVERSE created)
list(JOIN created "\n" text)
if(created)
    string(APPEND text "\n")
endif()
file(WRITE "${DROPLINE_FOLDER_LIST}" "${text}")
endblock()
