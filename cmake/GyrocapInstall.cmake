# cmake --install and CPack. The tool loads the library from its own folder
# and the library finds the plug-ins in its own, so all of them are installed
# into one folder:
#   Windows (ZIP): the package root holds gyrocap.exe, Gyrocap.dll,
#                  Docemit.dll, WORDBANK.DLL and the German messages; docs/
#                  and examples/ beside them.
#   POSIX (TGZ, DEB): lib/gyrocap/ holds gyrocap, libgyrocap.so, Docemit.dll,
#                  WORDBANK.DLL and the German messages; bin/gyrocap links to
#                  the tool; share/doc/gyrocap/ the README, docs/ and examples/.
include(GNUInstallDirs)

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
# By file: the host loads the library by name and links nothing against it.
install(PROGRAMS $<TARGET_FILE:gyrocap> DESTINATION ${tool_destination})
install(TARGETS gyrocap_docemit gyrocap_wordbank
  LIBRARY DESTINATION ${tool_destination}
  RUNTIME DESTINATION ${tool_destination})
install(FILES ${PROJECT_SOURCE_DIR}/plugins/wordbank/WORDBANK.de.txt
  DESTINATION ${tool_destination})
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
  ${PROJECT_SOURCE_DIR}/docs/two-lane-roundabout-page.png
  DESTINATION ${doc_destination})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${example_destination}
  FILES_MATCHING PATTERN "*.json")

if(NOT WIN32)
  # bin/gyrocap -> ../lib/gyrocap/gyrocap: the tool still finds its folder,
  # since the loader resolves the link to the real file.
  install(CODE "
    set(bin_folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin_folder}\")
    file(CREATE_LINK \"../${tool_destination}/gyrocap\" \"\${bin_folder}/gyrocap\" SYMBOLIC)
    message(STATUS \"Installing: \${bin_folder}/gyrocap -> ../${tool_destination}/gyrocap\")")
endif()

set(CPACK_PACKAGE_NAME gyrocap)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Roundabout evaluation library with its command-line host, report writer and language library")
set(CPACK_PACKAGE_CONTACT "Gyrocap developers <gyrocap@localhost>")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME})
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()
set(CPACK_PACKAGE_FILE_NAME "gyrocap-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
include(CPack)
