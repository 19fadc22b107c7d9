cmake_minimum_required(VERSION 3.25)
# Runs two equality programs (FIRST_PROGRAM and SECOND_PROGRAM, each a command
# list) in WORK_DIR, into the folders FIRST_NAME and SECOND_NAME, and compares
# the two folders with COMPARE_PROGRAM.
foreach(variable FIRST_PROGRAM SECOND_PROGRAM COMPARE_PROGRAM WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "compare_builds: ${variable} is not set")
  endif()
endforeach()
foreach(program FIRST_PROGRAM COMPARE_PROGRAM)
  if(NOT EXISTS "${${program}}")
    message(FATAL_ERROR "the POSIX build's equality program ${${program}} does not exist: "
                        "build the default preset first (cmake --preset default && cmake --build "
                        "--preset default), or point GYROCAP_POSIX_BUILD_DIR at its build folder")
  endif()
endforeach()

if(NOT DEFINED FIRST_NAME)
  set(FIRST_NAME first)
endif()
if(NOT DEFINED SECOND_NAME)
  set(SECOND_NAME second)
endif()

file(MAKE_DIRECTORY ${WORK_DIR})
foreach(run FIRST SECOND)
  execute_process(COMMAND ${${run}_PROGRAM} ${${run}_NAME} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${run}_PROGRAM} failed (${status})")
  endif()
endforeach()
execute_process(COMMAND ${COMPARE_PROGRAM} --compare ${FIRST_NAME} ${SECOND_NAME}
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the two outputs differ; both are in ${WORK_DIR}")
endif()
