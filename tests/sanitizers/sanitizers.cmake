# The checked build: AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer on every
# target, and optionally the replay tool's fuzzer. Included before any target is defined.
option(DROPLINE_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DROPLINE_FUZZ "Build the replay tool's libFuzzer target and run it as a test (clang, with DROPLINE_SANITIZE)" OFF)

if(DROPLINE_FUZZ AND NOT DROPLINE_SANITIZE)
    message(FATAL_ERROR "DROPLINE_FUZZ needs DROPLINE_SANITIZE=ON")
endif()
if(DROPLINE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DROPLINE_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
endif()

if(DROPLINE_SANITIZE)
    # Undefined behaviour stops the program, so a test that meets it fails instead of printing a
    # warning nobody reads; frame pointers give the reports whole stacks.
    set(DROPLINE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${DROPLINE_SANITIZER_FLAGS})
    add_link_options(${DROPLINE_SANITIZER_FLAGS})
endif()

# Gives every test of the calling directory the sanitizers' settings. Called deferred, at the end
# of the directory, so tests added anywhere in it, and in any way, get them.
function(dropline_sanitizer_environment)
    set(suppressions ${PROJECT_SOURCE_DIR}/tests/sanitizers)
    set(environment
        "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
        "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
    endforeach()
endfunction()
