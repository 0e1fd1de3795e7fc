# Runs the replay fuzzer for a bounded time, as a test. The corpus kept in the repository is copied
# first, since the fuzzer adds every new input it finds to the folder it is given.
#   cmake -DFUZZER=<executable> -DCORPUS=<folder> -DDICTIONARY=<file> -DWORK=<scratch folder>
#         -DSECONDS=<run time> -P run.cmake
foreach(argument FUZZER CORPUS DICTIONARY WORK SECONDS)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "run.cmake needs -D${argument}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(COPY "${CORPUS}/" DESTINATION "${WORK}/corpus")

# A single input that takes 10 s has hung: a script of a few thousand ops runs in milliseconds.
execute_process(
    COMMAND "${FUZZER}" "${WORK}/corpus" -dict=${DICTIONARY} -max_total_time=${SECONDS} -timeout=10
            -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer failed (${result}); the input that did it is in ${WORK}/artifacts")
endif()
file(REMOVE_RECURSE "${WORK}")
