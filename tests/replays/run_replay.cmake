# Plays REPLAY twice with HAULBAY --replay; fails unless both runs exit 0 and print the
# same "outcome:" line.
foreach(run 1 2)
  execute_process(COMMAND ${HAULBAY} --replay ${REPLAY}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "replay ${REPLAY} (run ${run}) exited ${rc}\n${out}\n${err}")
  endif()
  string(REGEX MATCH "outcome:[^\n]*" outcome_${run} "${out}")
  if(outcome_${run} STREQUAL "")
    message(FATAL_ERROR "replay ${REPLAY} (run ${run}) printed no outcome line\n${out}\n${err}")
  endif()
endforeach()
if(NOT outcome_1 STREQUAL outcome_2)
  message(FATAL_ERROR "replay ${REPLAY} is not repeatable:\n  ${outcome_1}\n  ${outcome_2}")
endif()
message(STATUS "${outcome_1}")
