# Runs one fuzzer for a fixed number of inputs over a scratch copy of its seed corpus, so what
# it discovers stays in the build tree and the committed seeds stay small.
# Usage: cmake -DFUZZER=exe -DSEEDS=dir -DWORK=dir -DRUNS=n -DSEED=n -DMAX_LEN=n -P run_fuzzer.cmake
foreach(variable FUZZER SEEDS WORK RUNS SEED MAX_LEN)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_fuzzer.cmake: ${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(COPY ${SEEDS}/ DESTINATION ${WORK}/corpus)

execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -seed=${SEED} -max_len=${MAX_LEN} -timeout=60
            -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}/artifacts")
endif()
