# Every target of ours compiles with the same warnings.
# clang spells gcc's -Wshadow=local differently.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TESSARINE_SHADOW_WARNING -Wshadow-uncaptured-local)
else()
  set(TESSARINE_SHADOW_WARNING -Wshadow=local)
endif()
function(tessarine_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${TESSARINE_SHADOW_WARNING} -Wno-unused-parameter)
endfunction()
