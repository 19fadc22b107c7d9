# Included by the scripts that run gyrocap.exe through cmake/wine-run.sh.
# Where the kernel refuses 32-bit programs, cmake/wine-run.sh says so on
# standard error and exits 77: its words go out unwrapped, for the test's
# skip expression, and the run stops.
macro(stop_when_wine_cannot_run status errors)
  if(${status} EQUAL 77 AND ${errors} MATCHES "SKIPPED: this kernel refuses 32-bit programs")
    message("${${errors}}")
    message(FATAL_ERROR "the Windows tool did not run")
  endif()
endmacro()
