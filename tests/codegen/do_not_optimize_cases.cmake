# The cases of do_not_optimize_probe.cpp for check_generated_code.cmake.
set(int_value "0x3039|12345")
set(folded_value "0x90ab|37035")
set(first_store "0x1234|4660")
set(second_store "0x5678|22136")

set(subject "DoNotOptimize and ClobberMemory")

# function | check | argument. "has" and "lacks" take a pattern; "same-length-as"
# names the function whose instruction count must be equal.
set(cases
  # The controls: without a barrier the compiler drops the work.
  "zorvik_probe_int_dropped|lacks|${int_value}"
  "zorvik_probe_double_dropped|lacks|mul"
  "zorvik_probe_folded|lacks|${int_value}"
  "zorvik_probe_folded|has|${folded_value}"
  "zorvik_probe_store_dropped|lacks|${first_store}"
  # With the barrier the work stays, at no cost beyond the value itself.
  "zorvik_probe_int_kept|has|${int_value}"
  "zorvik_probe_int_kept|same-length-as|zorvik_probe_int_returned"
  "zorvik_probe_int_variable_kept|has|${int_value}"
  "zorvik_probe_int_variable_kept|same-length-as|zorvik_probe_int_returned"
  "zorvik_probe_double_kept|has|mul"
  "zorvik_probe_double_kept|same-length-as|zorvik_probe_double_returned"
  "zorvik_probe_not_folded|has|${int_value}"
  "zorvik_probe_not_folded|lacks|${folded_value}"
  "zorvik_probe_store_kept|has|${first_store}"
  "zorvik_probe_store_kept|has|${second_store}")
if(COMPILER STREQUAL "GNU")
  list(APPEND cases
    "zorvik_probe_element_kept|same-length-as|zorvik_probe_nothing"
    "zorvik_probe_element_variable_kept|same-length-as|zorvik_probe_nothing")
endif()
