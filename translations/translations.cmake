# The game's texts in the player's language: Qt Linguist sources (.ts) in this folder, kept current
# by lupdate (the target update_translations) and compiled by lrelease into the program's
# resources under :/i18n, where the program looks for its language. Included from ui/, whose
# library holds the resources.

# The languages the game speaks, as the .ts files' names end.
set(DROPLINE_LANGUAGES de fr es it pt_BR nl pl ru ja zh_CN CACHE INTERNAL "")

find_package(Qt6 6.4 QUIET COMPONENTS LinguistTools)
if(NOT Qt6LinguistTools_FOUND)
    message(FATAL_ERROR "Qt's translation tools were not found: install the packages qt6-tools-dev and "
        "qt6-l10n-tools (bash tools/setup.sh installs them)")
endif()

# Every file that may hold a text to translate; the core marks its texts with DROPLINE_TRANSLATABLE
# (game/translatable.h). Each message's place is left out of the .ts, so that a change elsewhere in
# a file changes no .ts.
file(GLOB DROPLINE_TRANSLATED_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
    ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
    ${PROJECT_SOURCE_DIR}/startup/*.cpp ${PROJECT_SOURCE_DIR}/startup/*.h)
set(DROPLINE_TRANSLATED_SOURCES ${DROPLINE_TRANSLATED_SOURCES} CACHE INTERNAL "")
set(DROPLINE_LUPDATE_OPTIONS -locations none -no-obsolete -tr-function-alias QT_TRANSLATE_NOOP+=DROPLINE_TRANSLATABLE
    CACHE INTERNAL "")

set(dropline_ts_files)
foreach(language ${DROPLINE_LANGUAGES})
    list(APPEND dropline_ts_files ${PROJECT_SOURCE_DIR}/translations/dropline_${language}.ts)
endforeach()
qt_add_translations(ui
    TS_FILES ${dropline_ts_files}
    SOURCES ${DROPLINE_TRANSLATED_SOURCES}
    LUPDATE_OPTIONS ${DROPLINE_LUPDATE_OPTIONS}
    LRELEASE_OPTIONS -silent)

# The pseudo-language en_XA, made afresh from the sources at every build: every text half as long
# again and accented, its access key kept. A text that skips translation shows up in English in it.
add_executable(dropline-pseudolanguage ${PROJECT_SOURCE_DIR}/translations/pseudolanguage.cpp)
target_link_libraries(dropline-pseudolanguage PRIVATE dropline_flags Qt6::Core)
set(pseudo_ts ${CMAKE_CURRENT_BINARY_DIR}/pseudolanguage/dropline_en_XA.ts)
set(pseudo_qm ${CMAKE_CURRENT_BINARY_DIR}/dropline_en_XA.qm)
add_custom_command(OUTPUT ${pseudo_qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/pseudolanguage
    COMMAND ${CMAKE_COMMAND} -E rm -f ${pseudo_ts}
    COMMAND Qt6::lupdate -silent ${DROPLINE_LUPDATE_OPTIONS} ${DROPLINE_TRANSLATED_SOURCES} -ts ${pseudo_ts}
    COMMAND dropline-pseudolanguage ${pseudo_ts}
    COMMAND Qt6::lrelease -silent ${pseudo_ts} -qm ${pseudo_qm}
    DEPENDS ${DROPLINE_TRANSLATED_SOURCES} dropline-pseudolanguage Qt6::lupdate Qt6::lrelease
    COMMENT "Making the pseudo-language"
    VERBATIM)
qt_add_resources(ui pseudolanguage PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${pseudo_qm})
