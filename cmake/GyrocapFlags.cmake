# Numbers must come out bit for bit the same on both builds: no contraction
# into fused multiply-adds, no fast-math, and SSE2 (not x87) on 32-bit x86.
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

# Our own targets build with warnings as errors; third-party code does not.
function(gyrocap_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
