# One repeatable fuzz run (called by ctest):
#   cmake -DFUZZER=<binary> -DWORK=<folder> -DSEEDS=<folder or empty> -DRUNS=<n> -P RunFuzzer.cmake
# The work corpus starts empty every time, so the same binary and seeds give the same run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -rss_limit_mb=2048 -timeout=60
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK} ${SEEDS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the input that failed is in the log above")
endif()
