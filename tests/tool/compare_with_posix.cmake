cmake_minimum_required(VERSION 3.25)
# Runs the Windows gyrocap.exe under Wine and the POSIX gyrocap on the same
# example with --json; both must print the same document, byte for byte.
if(NOT EXISTS ${POSIX_TOOL})
  message(FATAL_ERROR "no POSIX tool at ${POSIX_TOOL}; build the default preset first")
endif()
execute_process(COMMAND ${POSIX_TOOL} --json ${EXAMPLE}
  OUTPUT_VARIABLE posix_json RESULT_VARIABLE posix_status)
execute_process(COMMAND ${WINE_RUN} ${WINDOWS_TOOL} --json ${EXAMPLE}
  OUTPUT_VARIABLE windows_json ERROR_VARIABLE windows_errors RESULT_VARIABLE windows_status)
file(WRITE ${OUTPUT}/posix.json "${posix_json}")
file(WRITE ${OUTPUT}/windows.json "${windows_json}")
if(NOT posix_status EQUAL 0 OR NOT windows_status EQUAL 0)
  message(FATAL_ERROR "exit status: POSIX ${posix_status}, Windows ${windows_status}\n${windows_errors}")
endif()
if(posix_json STREQUAL "")
  message(FATAL_ERROR "the POSIX tool printed nothing")
endif()
if(NOT posix_json STREQUAL windows_json)
  message(FATAL_ERROR "the JSON differs: compare ${OUTPUT}/posix.json and ${OUTPUT}/windows.json")
endif()
message(STATUS "identical JSON (${OUTPUT}/windows.json)")
