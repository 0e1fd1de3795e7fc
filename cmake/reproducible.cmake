# The same source gives the same program and the same .deb, wherever and whenever it is built, as
# Debian asks of a package: the build's folders are kept out of the binaries, and every time that
# reaches the build's output is the last commit's (SOURCE_DATE_EPOCH, when the environment gives
# none; the changelog's latest entry outside a git checkout).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(DROPLINE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE DROPLINE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
        # A new commit configures again, for its own time.
        include(${CMAKE_CURRENT_LIST_DIR}/commitwatch.cmake)
        dropline_files_a_commit_rewrites(${GIT_EXECUTABLE} ${PROJECT_SOURCE_DIR} rewritten)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rewritten})
    endif()
    if(NOT DROPLINE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog signature REGEX "^ -- ")
        list(GET signature 0 signature)
        string(REGEX REPLACE "^ -- .*>  " "" date "${signature}")
        execute_process(COMMAND date -d "${date}" +%s OUTPUT_VARIABLE DROPLINE_SOURCE_DATE_EPOCH
            OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()

# The folders' paths in the debug information, in __FILE__ and so in the build ID; the build
# folder is named last, as the more specific one when it lies inside the source.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# The build's own generators run with the time: Qt's resource compiler writes each file's time
# into the program otherwise, and the checkout's times differ from clone to clone.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DROPLINE_SOURCE_DATE_EPOCH}")

# moc's files include the header they were made from by a path from the build folder to the source,
# which differs with the build folder's depth: by its name in its include folder instead.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# The resource compiler writes the time into the files it makes, and runs again only when its files
# change: when the time does, as after a new commit, what it made under the other time is removed
# at the configure, so that the build makes it again, as a fresh build would.
if(NOT DROPLINE_SOURCE_DATE_EPOCH STREQUAL DROPLINE_RESOURCES_EPOCH)
    file(GLOB_RECURSE made LIST_DIRECTORIES false "${PROJECT_BINARY_DIR}/qrc_*.cpp")
    list(FILTER made INCLUDE REGEX "/\\.rcc/qrc_[^/]*\\.cpp$")
    if(made)
        file(REMOVE ${made})
    endif()
    set(DROPLINE_RESOURCES_EPOCH ${DROPLINE_SOURCE_DATE_EPOCH} CACHE INTERNAL
        "The time the resources were made with")
endif()
