cmake_minimum_required(VERSION 3.25)
# Reads the built DLL back with the mingw objdump and checks its machine
# type, its export table and its imports.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

string(REGEX MATCH "file format ([a-z0-9-]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL "pei-i386")
  message(FATAL_ERROR "expected a 32-bit PE (pei-i386), found ${CMAKE_MATCH_1}")
endif()
if(NOT dump MATCHES "Magic[ \t]+010b")
  message(FATAL_ERROR "expected the PE32 optional header magic 010b")
endif()

# The [Ordinal/Name Pointer] Table lists every exported name.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[^\n]*\n)*)" _ "${dump}")
set(names "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\\] [A-Za-z_@0-9]+" exports "${names}")
if(NOT exports STREQUAL "] ObjectEvaluate")
  message(FATAL_ERROR "expected ObjectEvaluate as the only export, found: ${exports}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
set(system_dlls kernel32.dll user32.dll msvcrt.dll)
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" name "${import}")
  string(TOLOWER "${name}" name)
  if(NOT name IN_LIST system_dlls)
    message(FATAL_ERROR "unexpected import ${name}; only ${system_dlls} are allowed")
  endif()
endforeach()
message(STATUS "exports: ObjectEvaluate; imports: ${imports}")
