cmake_minimum_required(VERSION 3.25)
# gyrocap.exe under Wine with the shipped plug-ins: a German run with a log
# and a report. The status lines and the log are German, the table is the
# POSIX tool's German table, byte for byte, and the report is the POSIX
# tool's, but for the log's path.
include(${CMAKE_CURRENT_LIST_DIR}/wine_run.cmake)

set(work ${OUTPUT}/german-run)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(ENV{GYROCAP_LANGUAGE} de)
execute_process(COMMAND ${WINE_RUN} ${WINDOWS_TOOL} --log windows.log --report windows.xml
                        ${EXAMPLE}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE windows_table ERROR_VARIABLE windows_messages
  RESULT_VARIABLE windows_status)
stop_when_wine_cannot_run(windows_status windows_messages)
execute_process(COMMAND ${POSIX_TOOL} --log posix.log --report posix.xml ${EXAMPLE}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE posix_table ERROR_QUIET RESULT_VARIABLE posix_status)
if(NOT windows_status EQUAL 0 OR NOT posix_status EQUAL 0)
  message(FATAL_ERROR "exit status: Windows ${windows_status}, POSIX ${posix_status}\n"
                      "${windows_messages}")
endif()

file(WRITE ${work}/windows.txt "${windows_table}")
file(WRITE ${work}/posix.txt "${posix_table}")
if(NOT windows_table STREQUAL posix_table OR NOT posix_table MATCHES "^FHWA-Kreisverkehrsverfahren: Knotenpunkt #1 ")
  message(FATAL_ERROR "the German tables differ: compare ${work}/windows.txt and ${work}/posix.txt")
endif()

set(lane_count "Knotenpunkt #1 [westbound]: Mehr als 2 Fahrstreifen.  Berechnung fehlgeschlagen.")
string(FIND "${windows_messages}" "${lane_count}\n" position)
if(position EQUAL -1)
  message(FATAL_ERROR "no German status line in\n${windows_messages}")
endif()
file(READ ${work}/windows.log log)
string(FIND "${log}" "Warnung: ${lane_count}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "no German warning in the log:\n${log}")
endif()

foreach(build IN ITEMS windows posix)
  file(READ ${work}/${build}.xml report)
  string(REGEX REPLACE "<logPath>[^<]*</logPath>" "<logPath/>" ${build}_report "${report}")
endforeach()
if(NOT windows_report STREQUAL posix_report)
  message(FATAL_ERROR "the reports differ: compare ${work}/windows.xml and ${work}/posix.xml")
endif()
message(STATUS "German run and identical report (${work})")
