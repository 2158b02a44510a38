# Disassembles the probe object (-DOBJDUMP=... -DOBJECT=... -DCOMPILER=<the
# compiler's CMake id>) and checks each function against the table below. GNU
# objdump writes immediates in hex, llvm-objdump in decimal, so every pattern
# accepts both.
cmake_minimum_required(VERSION 3.21)

set(int_value "0x3039|12345")
set(folded_value "0x90ab|37035")
set(first_store "0x1234|4660")
set(second_store "0x5678|22136")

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

execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${OBJECT}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${OBJECT}")
endif()

# Each function's instructions, one per list entry, padding left out.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(function "")
set(functions "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <([A-Za-z0-9_]+)>:$")
    set(function "${CMAKE_MATCH_1}")
    list(APPEND functions "${function}")
    set(code_${function} "")
  elseif(function AND line MATCHES "^ *[0-9a-f]+:[ \t]+(.+)$")
    set(instruction "${CMAKE_MATCH_1}")
    if(NOT instruction MATCHES "^nop|^data16|^xchg +%ax,%ax")
      list(APPEND code_${function} "${instruction}")
    endif()
  endif()
endforeach()

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields name check)
  list(JOIN fields "|" argument)
  if(NOT name IN_LIST functions)
    string(APPEND failures "${name}: not in the disassembly\n")
    continue()
  endif()
  list(JOIN code_${name} "\n" code)
  if(check STREQUAL "has" AND NOT code MATCHES "${argument}")
    string(APPEND failures "${name}: lacks ${argument}:\n${code}\n")
  elseif(check STREQUAL "lacks" AND code MATCHES "${argument}")
    string(APPEND failures "${name}: holds ${argument}:\n${code}\n")
  elseif(check STREQUAL "same-length-as")
    list(LENGTH code_${name} length)
    list(LENGTH code_${argument} expected)
    if(NOT length EQUAL expected)
      list(JOIN code_${argument} "\n" reference)
      string(APPEND failures
        "${name}: ${length} instructions, ${argument} ${expected}:\n${code}\n--\n${reference}\n")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "DoNotOptimize and ClobberMemory, generated code:\n${failures}")
endif()
message(STATUS "All ${OBJECT} checks hold")
