cmake_minimum_required(VERSION 3.25)
# Packages the build with CPack (GENERATOR), unpacks the package and checks
# that it holds exactly the expected files; with RUN_TOOL, also runs the
# packaged tool on the packaged example, in German: its table and the
# library's warnings. A .deb (GENERATOR DEB, files expected under usr/) also
# shows its control fields and must pass LINTIAN without an error.
if(GENERATOR STREQUAL "DEB" AND (NOT LINTIAN OR NOT DPKG_SHLIBDEPS))
  message(STATUS "SKIPPED: the .deb check needs lintian and dpkg-shlibdeps"
                 " (bash scripts/install-deps.sh checks)")
  return()
endif()
set(work ${OUTPUT}/package-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/unpacked)
execute_process(COMMAND ${CPACK} -G ${GENERATOR} -B ${work} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${work}/*.zip ${work}/*.tar.gz ${work}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${packages}")
endif()
if(GENERATOR STREQUAL "DEB")
  execute_process(COMMAND dpkg-deb --info ${packages} OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${control}")
  execute_process(COMMAND dpkg-deb --field ${packages} Depends Maintainer
    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  # shlibdeps finds at least the C and C++ runtimes; the maintainer is a
  # name with an address.
  if(NOT fields MATCHES "Depends: [^\n]*libc6 \\(>= [^\n]*libstdc\\+\\+6"
     OR NOT fields MATCHES "Maintainer: [^<\n]+ <[^@>]+@[^>]+>")
    message(FATAL_ERROR "the .deb's control fields are\n${fields}")
  endif()
  execute_process(COMMAND ${LINTIAN} --fail-on error --display-level ">=info" ${packages}
    RESULT_VARIABLE status OUTPUT_VARIABLE findings ERROR_VARIABLE findings)
  message(STATUS "lintian:\n${findings}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian found errors in ${packages}:\n${findings}")
  endif()
  execute_process(COMMAND dpkg-deb --extract ${packages} ${work}/unpacked COMMAND_ERROR_IS_FATAL ANY)
else()
  file(ARCHIVE_EXTRACT INPUT ${packages} DESTINATION ${work}/unpacked)
endif()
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
