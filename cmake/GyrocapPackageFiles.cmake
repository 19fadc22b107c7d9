# The POSIX install for host programmers: the versioned library, its CMake
# package and pkg-config file, the tool's link to the library, and the
# Debian documentation files.
include(CMakePackageConfigHelpers)

install(TARGETS gyrocap gyrocap_headers gyrocap_rules EXPORT GyrocapTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The tool and hosts load the library from the tool's folder by its file
# name; the link keeps one copy of the library. The loader reports the name
# it was given, so the library's own folder, where it finds the report
# writer, is the tool's folder.
set(runtime_library ${tool_destination}/${GYROCAP_LIBRARY_FILE_NAME})
install(CODE "
  set(tool_folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${tool_destination}\")
  file(MAKE_DIRECTORY \"\${tool_folder}\")
  file(CREATE_LINK \"../$<TARGET_SONAME_FILE_NAME:gyrocap>\"
       \"\${tool_folder}/${GYROCAP_LIBRARY_FILE_NAME}\" SYMBOLIC)
  message(STATUS \"Installing: \${tool_folder}/${GYROCAP_LIBRARY_FILE_NAME} -> ../$<TARGET_SONAME_FILE_NAME:gyrocap>\")")

# bin/gyrocap -> ../lib/gyrocap/gyrocap: the tool still finds its folder,
# since the loader resolves the link to the real file.
install(CODE "
  set(bin_folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin_folder}\")
  file(CREATE_LINK \"../${tool_destination}/gyrocap\" \"\${bin_folder}/gyrocap\" SYMBOLIC)
  message(STATUS \"Installing: \${bin_folder}/gyrocap -> ../${tool_destination}/gyrocap\")")

# find_package(Gyrocap)
set(package_destination ${CMAKE_INSTALL_LIBDIR}/cmake/Gyrocap)
install(EXPORT GyrocapTargets NAMESPACE Gyrocap:: DESTINATION ${package_destination})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/GyrocapConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/GyrocapConfig.cmake
  INSTALL_DESTINATION ${package_destination}
  PATH_VARS runtime_library)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/GyrocapConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_BINARY_DIR}/package/GyrocapConfig.cmake
  ${CMAKE_BINARY_DIR}/package/GyrocapConfigVersion.cmake
  DESTINATION ${package_destination})

# pkg-config, relocatable like the CMake package: paths from the .pc file's folder.
set(pc_destination ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_prefix_from_pcfiledir /prefix/${pc_destination} /prefix)
string(REGEX REPLACE "/$" "" pc_prefix_from_pcfiledir "${pc_prefix_from_pcfiledir}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/gyrocap.pc.in ${CMAKE_BINARY_DIR}/package/gyrocap.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/gyrocap.pc DESTINATION ${pc_destination})

# What Debian asks of every package's documentation folder: the copyright
# file and, for a package without a Debian revision, the changelog, compressed
# without a time stamp.
set(debian_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/gyrocap)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/package/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(gyrocap_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
  DESTINATION ${debian_doc})
install(FILES ${PROJECT_SOURCE_DIR}/examples/host/host.c ${PROJECT_SOURCE_DIR}/examples/host/CMakeLists.txt
  DESTINATION ${example_destination}/host)
