# cmake --install and CPack. The tool loads the library from its own folder
# and the library finds the report writer in its own, so the tool's folder
# holds the library (or a link to it) beside the plug-ins:
#   Windows (ZIP): the package root holds gyrocap.exe, Gyrocap.dll,
#                  Docemit.dll, WORDBANK.DLL and the German messages;
#                  include/gyrocap/, docs/ and examples/ beside them.
#   POSIX (TGZ, DEB): lib/ holds libgyrocap.so.0.1.0 with its links
#                  libgyrocap.so.0 (the SONAME) and libgyrocap.so;
#                  lib/gyrocap/ holds gyrocap, the link libgyrocap.so ->
#                  ../libgyrocap.so.0, Docemit.dll, WORDBANK.DLL and the
#                  German messages; bin/gyrocap links to the tool;
#                  include/gyrocap/ the public headers; lib/cmake/Gyrocap/
#                  and lib/pkgconfig/gyrocap.pc describe the library for
#                  host builds; share/doc/gyrocap/ the README, docs/ and
#                  examples/.
if(WIN32)
  set(tool_destination .)
  set(doc_destination docs)
  set(example_destination examples)
else()
  set(tool_destination ${CMAKE_INSTALL_LIBDIR}/gyrocap)
  set(doc_destination ${CMAKE_INSTALL_DATAROOTDIR}/doc/gyrocap/docs)
  set(example_destination ${CMAKE_INSTALL_DATAROOTDIR}/doc/gyrocap/examples)
endif()

install(TARGETS gyrocap_cli RUNTIME DESTINATION ${tool_destination})
install(TARGETS gyrocap_docemit gyrocap_wordbank
  LIBRARY DESTINATION ${tool_destination}
  RUNTIME DESTINATION ${tool_destination})
install(FILES ${PROJECT_SOURCE_DIR}/plugins/wordbank/WORDBANK.de.txt
  DESTINATION ${tool_destination})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/gyrocap DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${doc_destination}/..)
install(FILES
  ${PROJECT_SOURCE_DIR}/docs/input-format.md
  ${PROJECT_SOURCE_DIR}/docs/intersection.schema.json
  ${PROJECT_SOURCE_DIR}/docs/report-format.md
  ${PROJECT_SOURCE_DIR}/docs/messages.md
  ${PROJECT_SOURCE_DIR}/docs/command-line.md
  ${PROJECT_SOURCE_DIR}/docs/capacity-reserve.md
  ${PROJECT_SOURCE_DIR}/docs/worked-example-roundabout.png
  ${PROJECT_SOURCE_DIR}/docs/two-lane-roundabout-pm.png
  ${PROJECT_SOURCE_DIR}/docs/two-lane-roundabout-reserve-am.png
  DESTINATION ${doc_destination})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${example_destination}
  FILES_MATCHING PATTERN "*.json")

if(WIN32)
  # By file: a Windows host loads Gyrocap.dll by name and links nothing against it.
  install(PROGRAMS $<TARGET_FILE:gyrocap> DESTINATION ${tool_destination})
else()
  include(GyrocapPackageFiles)
endif()

set(CPACK_PACKAGE_NAME gyrocap)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "roundabout evaluation library with its command-line host")
set(CPACK_PACKAGE_DESCRIPTION [=[
Gyrocap evaluates an intersection as a roundabout: from the lanes, the
traffic volumes, the vehicle mix, pedestrians and bicycles it computes
entry capacities, control delays, 95th-percentile queues and the level of
service A to F.
.
The package holds the shared library libgyrocap.so with its C and C++
headers, CMake package and pkg-config file; the command-line tool gyrocap,
which evaluates intersections described in JSON files, searches their
capacity reserve and draws them; the report writer and the language library
that the evaluation loads at run time; the documentation and examples.]=])
# The package's contact: a role address of the project, set by whoever builds
# the packages for distribution.
set(GYROCAP_PACKAGE_MAINTAINER "Gyrocap developers <gyrocap-dev@gyrocap.org>"
    CACHE STRING "Maintainer of the .deb package: a name and address")
set(CPACK_PACKAGE_CONTACT "${GYROCAP_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME})
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The packages carry stripped binaries; the build tree keeps the symbols.
  set(CPACK_STRIP_FILES ON)
  # dpkg-shlibdeps computes the dependencies from what the binaries link.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
endif()
set(CPACK_PACKAGE_FILE_NAME "gyrocap-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
include(CPack)
