cmake_minimum_required(VERSION 3.25)
# The library carries the cursor and rounding utilities although none of its
# code calls them: their code must be in the built library, and (with LOCAL
# set) not among its dynamic symbols. On Windows the export table is checked
# by check_dll.cmake.
#
#   cmake -DNM=<nm> -DLIBRARY=<library> [-DLOCAL=ON] -P check_carried_utilities.cmake
execute_process(COMMAND ${NM} -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -C ${LIBRARY} failed (${status})")
endif()
foreach(routine "ShowBusyCursor()" "ShowProgressCursor(unsigned int, unsigned int)"
                "RoundToWhole(double)")
  string(REPLACE "(" "\\(" pattern "${routine}")
  string(REPLACE ")" "\\)" pattern "${pattern}")
  string(REGEX MATCH " ([tT]) gyrocap::util::${pattern}\n" found "${symbols}")
  if(NOT found)
    message(FATAL_ERROR "${LIBRARY}: gyrocap::util::${routine} is not in the library's code")
  endif()
  if(LOCAL AND NOT CMAKE_MATCH_1 STREQUAL "t")
    message(FATAL_ERROR "${LIBRARY}: gyrocap::util::${routine} is a global symbol")
  endif()
endforeach()
if(LOCAL)
  execute_process(COMMAND ${NM} -C -D --defined-only ${LIBRARY} OUTPUT_VARIABLE dynamic)
  if(dynamic MATCHES "gyrocap::util::")
    message(FATAL_ERROR "${LIBRARY} exports a utility routine")
  endif()
endif()
message(STATUS "${LIBRARY} carries ShowBusyCursor, ShowProgressCursor and RoundToWhole")
