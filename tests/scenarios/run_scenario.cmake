# Runs one console script headless and compares its output with NAME.expected when
# that file exists.
execute_process(
  COMMAND ${HAULBAY} --headless --assets ${ASSETS} --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited ${rc}\n${out}\n${err}")
endif()
string(REGEX REPLACE "\\.hbs$" ".expected" expected_file "${SCRIPT}")
if(EXISTS ${expected_file})
  file(READ ${expected_file} expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output of ${SCRIPT} differs\n--- expected\n${expected}--- got\n${out}")
  endif()
endif()
