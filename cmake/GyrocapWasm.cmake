# WebAssembly modules around the library. Each is one JavaScript file with
# the WebAssembly inside it (SINGLE_FILE), because a separate .wasm file is
# fetched, and neither Chromium from file:// nor this emscripten's loader
# under node 18 and later (whose global fetch takes no file paths) can fetch
# it.

# The JavaScript half of the wasm platform layer (src/platform/wasm/): the
# library's link interface brings it into every module, and each module
# relinks when it changes.
set(GYROCAP_HOST_CALLBACKS ${PROJECT_SOURCE_DIR}/src/platform/wasm/host_callbacks.js)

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
    -sEXPORTED_FUNCTIONS=${export_list} -sEXPORTED_RUNTIME_METHODS=ccall
    # A module inside someone else's node program leaves its process alone.
    -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0
    "SHELL:--post-js ${page_services}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${GYROCAP_HOST_CALLBACKS} ${page_services})
endfunction()

# A program run under node with the host's files: the real file system
# (NODERAWFS) stands in for the in-memory one.
function(gyrocap_wasm_node_program target)
  target_link_libraries(${target} PRIVATE gyrocap)
  target_link_options(${target} PRIVATE
    -sSINGLE_FILE=1 -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${GYROCAP_HOST_CALLBACKS})
endfunction()
