# Disassembles probe objects (-DOBJDUMP=... -DOBJECT=... -DCOMPILER=<the
# compiler's CMake id>) and checks each function against the table of cases in
# -DCASES=<file>, which sets `subject` and `cases`. GNU objdump writes
# immediates in hex, llvm-objdump in decimal, so every pattern accepts both.
cmake_minimum_required(VERSION 3.21)

include("${CASES}")

# OBJECT may name several objects, separated by commas.
string(REPLACE "," ";" objects "${OBJECT}")
set(listing "")
foreach(object IN LISTS objects)
  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${object}"
    OUTPUT_VARIABLE object_listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${object}")
  endif()
  string(APPEND listing "${object_listing}")
endforeach()

# Each function's instructions, one per list entry, padding left out. A name
# may hold dots (a clone such as ".isra.0"), which start a function too.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(function "")
set(functions "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <([^>]+)>:$")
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
  message(FATAL_ERROR "${subject}, generated code:\n${failures}")
endif()
message(STATUS "All ${OBJECT} checks hold")
