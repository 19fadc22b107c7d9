# Numbers must come out bit for bit the same on both builds: no contraction
# into fused multiply-adds, no fast-math, and SSE2 (not x87) on 32-bit x86.
add_compile_options(-ffp-contract=off -fno-fast-math)
if(EMSCRIPTEN)
  # WebAssembly's f64 operations are IEEE binary64, rounded to nearest, with
  # no wider intermediates and (without relaxed SIMD, which we never enable)
  # no fused multiply-add. emcc compiles again at the link when it meets
  # bitcode, so the link gets the same two flags. (Emscripten's platform file
  # calls the processor x86, which the SSE2 flags below are not for.)
  add_link_options(-ffp-contract=off -fno-fast-math)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()

# Our presets and CI turn warnings into errors; a plain build of a release
# with another compiler only shows them, so a new warning never stops it.
option(GYROCAP_WARNINGS_AS_ERRORS "Make compiler warnings in our own targets errors" OFF)

# Our own targets build with all warnings; third-party code does not.
function(gyrocap_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(GYROCAP_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
