# The checked build: AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer on every
# target, with the assertions on, and optionally the replay tool's fuzzer. Included before any
# target is defined: the sanitizers must see every file of the build, so these flags are the whole
# build's.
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
    # The preconditions' assertions checked too, whatever the build type: this is the build whose
    # job is to catch what the others let through.
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
        string(REGEX REPLACE "(^| )-DNDEBUG($| )" " " CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
    endforeach()
endif()

# What every test of the checked build runs with (dropline_test in tests/ sets it): leaks and
# undefined behaviour stop the test, with the suppressions kept beside the tests.
if(DROPLINE_SANITIZE)
    set(DROPLINE_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
else()
    set(DROPLINE_SANITIZER_ENVIRONMENT "")
endif()
