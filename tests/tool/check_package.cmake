cmake_minimum_required(VERSION 3.25)
# Packages the build with CPack (GENERATOR), unpacks the package and checks
# that it holds exactly the expected files; with RUN_TOOL, also runs the
# packaged tool on the packaged example, in German: its table and the
# library's warnings.
set(work ${OUTPUT}/package-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/unpacked)
execute_process(COMMAND ${CPACK} -G ${GENERATOR} -B ${work} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${work}/*.zip ${work}/*.tar.gz)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${packages}")
endif()
file(ARCHIVE_EXTRACT INPUT ${packages} DESTINATION ${work}/unpacked)
file(GLOB top RELATIVE ${work}/unpacked ${work}/unpacked/*)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${work}/unpacked/${top}
     ${work}/unpacked/${top}/*)
list(SORT files)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the package ${packages} holds\n  ${files}\nexpected\n  ${expected}")
endif()
message(STATUS "${packages}: ${files}")

if(RUN_TOOL)
  set(root ${work}/unpacked/${top})
  set(ENV{GYROCAP_LANGUAGE} de)
  execute_process(COMMAND ${root}/${RUN_TOOL} ${root}/${EXAMPLE}
    RESULT_VARIABLE status OUTPUT_VARIABLE table ERROR_VARIABLE messages)
  if(NOT status EQUAL 0 OR NOT table MATCHES "Qualitätsstufe A"
     OR NOT messages MATCHES "Knotenpunkt #1 \\[westbound\\]: Mehr als 2 Fahrstreifen")
    message(FATAL_ERROR "the packaged tool (status ${status}) printed\n${table}\n${messages}")
  endif()
endif()
