# WebAssembly modules around the library. Each is one JavaScript file with
# the WebAssembly inside it (SINGLE_FILE), because a separate .wasm file is
# fetched, and neither Chromium from file:// nor this emscripten's loader
# under node 18 and later (whose global fetch takes no file paths) can fetch
# it.

# The JavaScript half of the wasm platform layer (src/platform/wasm/): the
# library's link interface brings it into every module, and each module
# relinks when it changes.
set(GYROCAP_HOST_CALLBACKS ${PROJECT_SOURCE_DIR}/src/platform/wasm/host_callbacks.js)

# The status window's messages and the library's line buffer, for the page's
# status window (web/module/page_services.js): taken from the host contract,
# where they are defined, into a small script that comes before it.
set(host_contract ${PROJECT_SOURCE_DIR}/include/gyrocap/host_contract.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${host_contract})
file(STRINGS ${host_contract} status_defines REGEX "^#define GYROCAP_STATUS_[A-Z_]+ +[0-9]+u")
foreach(line IN LISTS status_defines)
  string(REGEX MATCH "^#define GYROCAP_STATUS_([A-Z_]+) +([0-9]+)u" matched "${line}")
  set(status_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
foreach(name GET_LINE_COUNT GET_LINE APPEND_LINE AFTER_APPEND LINE_BUFFER)
  if(NOT DEFINED status_${name})
    message(FATAL_ERROR "${host_contract} defines no GYROCAP_STATUS_${name}")
  endif()
endforeach()
set(GYROCAP_STATUS_CONTRACT_JS ${PROJECT_BINARY_DIR}/web/module/status_contract.js)
file(CONFIGURE OUTPUT ${GYROCAP_STATUS_CONTRACT_JS} @ONLY CONTENT [[
// The messages the library sends to a status window, and its line buffer
// (the terminating zero included), from include/gyrocap/host_contract.h.
var gyrocapStatusMessages = {
  getLineCount: @status_GET_LINE_COUNT@,
  getLine: @status_GET_LINE@,
  appendLine: @status_APPEND_LINE@,
  afterAppend: @status_AFTER_APPEND@,
};
var gyrocapStatusLineBuffer = @status_LINE_BUFFER@;
]])

# A module for a page (and for node): a factory, `EXPORT_NAME()`, that
# resolves to the module, from a plain script (no ES module, which browsers
# refuse to load from file://) or from node's require. It exports
# ObjectEvaluate, the memory allocator for the records, whatever further C
# functions EXPORTS names (without the leading underscore) and ccall to call
# them with strings; the page's
# services (status window, log) come from web/module/page_services.js.
function(gyrocap_wasm_page_module target)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "EXPORT_NAME" "EXPORTS")
  set(exports _ObjectEvaluate _malloc _free)
  foreach(name IN LISTS module_EXPORTS)
    list(APPEND exports _${name})
  endforeach()
  list(JOIN exports "," export_list)
  set(page_services ${PROJECT_SOURCE_DIR}/web/module/page_services.js)
  target_link_libraries(${target} PRIVATE gyrocap)
  target_link_options(${target} PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=${module_EXPORT_NAME} -sSINGLE_FILE=1
    -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=1 --no-entry
    -sEXPORTED_FUNCTIONS=${export_list} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
    # A module inside someone else's node program leaves its process alone.
    -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0
    "SHELL:--post-js ${GYROCAP_STATUS_CONTRACT_JS}" "SHELL:--post-js ${page_services}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${GYROCAP_HOST_CALLBACKS} ${GYROCAP_STATUS_CONTRACT_JS} ${page_services})
endfunction()

# A program run under node with the host's files: the real file system
# (NODERAWFS) stands in for the in-memory one.
function(gyrocap_wasm_node_program target)
  target_link_libraries(${target} PRIVATE gyrocap)
  target_link_options(${target} PRIVATE
    -sSINGLE_FILE=1 -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${GYROCAP_HOST_CALLBACKS})
endfunction()
