# SPDX-License-Identifier: GPL-3.0-or-later
# orendel_add_fuzzer(NAME SOURCE): one libFuzzer executable linked to the core.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "Fuzz targets need clang (use the 'fuzz' preset)")
endif()

# The library code is instrumented for coverage, so the fuzzer can steer.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

function(orendel_add_fuzzer name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE orendel_core orendel_warnings)
endfunction()
