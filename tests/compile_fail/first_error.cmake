# cmake -DCOMPILER=... -DINCLUDE_DIR=... [-DSECOND_INCLUDE_DIR=...] -DSOURCE=... -DCASE=NAME=N
#       -P first_error.cmake
#
# Compiles SOURCE with CASE defined and prints one line for the test's
# PASS_REGULAR_EXPRESSION to judge: "first error: ..." with the first error
# alone, since the errors after it follow from it, or "compiled cleanly" when
# the compiler said nothing at all.
set(includes "-I${INCLUDE_DIR}")
if(SECOND_INCLUDE_DIR)
  list(APPEND includes "-I${SECOND_INCLUDE_DIR}")
endif()
execute_process(
  COMMAND "${COMPILER}" -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic "-D${CASE}"
          ${includes} "${SOURCE}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(result EQUAL 0 AND output STREQUAL "")
  message("compiled cleanly")
elseif(result EQUAL 0)
  string(REGEX MATCH "[^\n]*warning: [^\n]*" first "${output}")
  message("compiled with a warning: ${first}")
else()
  string(REGEX MATCH "[^\n]*error: [^\n]*" first "${output}")
  message("first error: ${first}")
endif()
