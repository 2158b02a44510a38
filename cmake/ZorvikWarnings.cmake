# Strict warnings for zorvik's own targets; consumers' flags are never touched.
function(zorvik_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${ZORVIK_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                           $<$<BOOL:${ZORVIK_WERROR}>:-Werror>)
  endif()
endfunction()
