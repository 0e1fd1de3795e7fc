# Prints, a line each, the files that the build watches for a new commit in the checkout at
# SOURCE_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/commitwatch.cmake)
dropline_files_a_commit_rewrites(${GIT_EXECUTABLE} ${SOURCE_DIR} files)
foreach(file IN LISTS files)
    message(NOTICE "${file}")
endforeach()
