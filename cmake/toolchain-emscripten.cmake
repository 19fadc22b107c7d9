# WebAssembly with Debian's emscripten (package emscripten), through the
# platform file it ships; the programs run under node (package nodejs) as
# the cross-compiling emulator, which that file sets.
#
# Debian's emscripten comes with its system libraries built, in a cache that
# it keeps frozen, so nothing is built or downloaded on first use.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE GYROCAP_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT EXISTS "${GYROCAP_EMSCRIPTEN_ROOT}")
  set(GYROCAP_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${GYROCAP_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript optimizer needs node's acorn module, which Debian keeps in
# /usr/share/nodejs: Debian's own node searches there, other builds of node
# need to be told, at configure time and at every link.
set(gyrocap_node_modules /usr/share/nodejs)
if(EXISTS ${gyrocap_node_modules}/acorn)
  set(ENV{NODE_PATH} ${gyrocap_node_modules})
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${gyrocap_node_modules})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${gyrocap_node_modules})
endif()
