cmake_minimum_required(VERSION 3.25)
# Runs the Windows gyrocap.exe under Wine and the POSIX gyrocap on the same
# example, once with --json, once for the table and once for the capacity
# reserve, whose search calls the library a few hundred times, and the same
# by the HCM method and with both methods side by side: both must print the
# same, byte for byte. The CSV file of both must be the same bytes too, CR LF
# record ends and all, and so must the HTML pages of the evaluation and of the
# reserve, of one fixed date.
if(NOT EXISTS ${POSIX_TOOL})
  message(FATAL_ERROR "no POSIX tool at ${POSIX_TOOL}; build the default preset first")
endif()
foreach(form IN ITEMS json table reserve hcm7 hcm7-reserve compare)
  if(form STREQUAL "json")
    set(arguments --json ${EXAMPLE})
  elseif(form STREQUAL "reserve")
    set(arguments reserve --json ${EXAMPLE})
  elseif(form STREQUAL "hcm7")
    set(arguments --method hcm7 --json ${EXAMPLE})
  elseif(form STREQUAL "hcm7-reserve")
    set(arguments reserve --method hcm7 --json ${EXAMPLE})
  elseif(form STREQUAL "compare")
    set(arguments compare --json ${EXAMPLE})
  else()
    set(arguments ${EXAMPLE})
  endif()
  execute_process(COMMAND ${POSIX_TOOL} ${arguments}
    OUTPUT_VARIABLE posix_output ERROR_QUIET RESULT_VARIABLE posix_status)
  execute_process(COMMAND ${WINE_RUN} ${WINDOWS_TOOL} ${arguments}
    OUTPUT_VARIABLE windows_output ERROR_VARIABLE windows_errors RESULT_VARIABLE windows_status)
  file(WRITE ${OUTPUT}/posix.${form}.txt "${posix_output}")
  file(WRITE ${OUTPUT}/windows.${form}.txt "${windows_output}")
  if(NOT posix_status EQUAL 0 OR NOT windows_status EQUAL 0)
    message(FATAL_ERROR
      "${form}: exit status POSIX ${posix_status}, Windows ${windows_status}\n${windows_errors}")
  endif()
  if(posix_output STREQUAL "")
    message(FATAL_ERROR "${form}: the POSIX tool printed nothing")
  endif()
  if(NOT posix_output STREQUAL windows_output)
    message(FATAL_ERROR "${form}: the outputs differ: compare ${OUTPUT}/posix.${form}.txt "
                        "and ${OUTPUT}/windows.${form}.txt")
  endif()
  message(STATUS "${form}: identical output (${OUTPUT}/windows.${form}.txt)")
endforeach()

foreach(build IN ITEMS posix windows)
  file(REMOVE ${OUTPUT}/${build}.csv)
endforeach()
execute_process(COMMAND ${POSIX_TOOL} --csv posix.csv ${EXAMPLE}
  WORKING_DIRECTORY ${OUTPUT} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE posix_status)
execute_process(COMMAND ${WINE_RUN} ${WINDOWS_TOOL} --csv windows.csv ${EXAMPLE}
  WORKING_DIRECTORY ${OUTPUT} OUTPUT_QUIET ERROR_VARIABLE windows_errors
  RESULT_VARIABLE windows_status)
if(NOT posix_status EQUAL 0 OR NOT windows_status EQUAL 0)
  message(FATAL_ERROR "csv: exit status POSIX ${posix_status}, Windows ${windows_status}\n"
                      "${windows_errors}")
endif()
file(SHA256 ${OUTPUT}/posix.csv posix_csv)
file(SHA256 ${OUTPUT}/windows.csv windows_csv)
if(NOT posix_csv STREQUAL windows_csv)
  message(FATAL_ERROR "csv: the files differ: compare ${OUTPUT}/posix.csv and ${OUTPUT}/windows.csv")
endif()
message(STATUS "csv: identical file (${OUTPUT}/windows.csv)")
foreach(form IN ITEMS html reserve-html)
  set(arguments --html)
  if(form STREQUAL "reserve-html")
    set(arguments reserve --html)
  endif()
  foreach(build IN ITEMS posix windows)
    set(page ${OUTPUT}/${build}.${form}.html)
    file(REMOVE ${page})
    if(build STREQUAL "posix")
      set(tool ${POSIX_TOOL})
    else()
      set(tool ${WINE_RUN} ${WINDOWS_TOOL})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1796083200
                            ${tool} ${arguments} ${page} ${EXAMPLE}
      OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT EXISTS ${page})
      message(FATAL_ERROR "${form}: the ${build} tool wrote no page (exit status ${status})\n${errors}")
    endif()
  endforeach()
  file(READ ${OUTPUT}/posix.${form}.html posix_page)
  file(READ ${OUTPUT}/windows.${form}.html windows_page)
  if(NOT posix_page STREQUAL windows_page)
    message(FATAL_ERROR "${form}: the pages differ: compare ${OUTPUT}/posix.${form}.html "
                        "and ${OUTPUT}/windows.${form}.html")
  endif()
  message(STATUS "${form}: identical page (${OUTPUT}/windows.${form}.html)")
endforeach()
