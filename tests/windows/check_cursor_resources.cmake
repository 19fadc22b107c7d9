cmake_minimum_required(VERSION 3.25)
# Reads the cursor resources back out of the built DLL with icoutils' wrestool
# and checks them: cursor groups WORLD0..WORLD9 and PIE0..PIE29, cursor images
# 1..40 in that order, all in US English (1033); each group lists one image
# of 32 x 64, 1 plane, 1 bit per pixel, 308 bytes; each image is the hotspot
# 0,0 followed by the image of the committed .cur file.
#
#   cmake -DWRESTOOL=<wrestool> -DDLL=<Gyrocap.dll> -DCURSOR_DIR=<resources/cursors>
#         -DWORK_DIR=<scratch folder> -P check_cursor_resources.cmake
if(NOT EXISTS "${WRESTOOL}")
  message(FATAL_ERROR "wrestool not found (${WRESTOOL}); install icoutils (scripts/install-deps.sh)")
endif()

set(names "")
foreach(frame RANGE 9)
  list(APPEND names WORLD${frame})
endforeach()
foreach(frame RANGE 29)
  list(APPEND names PIE${frame})
endforeach()

# The listing: one line per resource, e.g.
#   --type=12 --name='PIE22' --language=1033 [type=group_cursor offset=0x16408 size=20]
execute_process(COMMAND ${WRESTOOL} -l ${DLL} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wrestool -l ${DLL} failed (${status})")
endif()
string(REGEX MATCHALL "--type=(1|12) [^\n]*" found "${listing}")
list(TRANSFORM found REPLACE " offset=0x[0-9a-fA-F]+" "")
set(expected "")
set(id 0)
foreach(name IN LISTS names)
  math(EXPR id "${id} + 1")
  list(APPEND expected "--type=1 --name=${id} --language=1033 [type=cursor size=308]")
  list(APPEND expected "--type=12 --name='${name}' --language=1033 [type=group_cursor size=20]")
endforeach()
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${found})
  set(unexpected ${found})
  list(REMOVE_ITEM unexpected ${expected})
  string(REPLACE ";" "\n  " missing "${missing}")
  string(REPLACE ";" "\n  " unexpected "${unexpected}")
  message(FATAL_ERROR "${DLL}: cursor resources differ\nmissing:\n  ${missing}\n"
                      "unexpected:\n  ${unexpected}")
endif()

# The contents, extracted raw: Gyrocap.dll_12_<name>.cur and Gyrocap.dll_1_<id>.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(type 1 12)
  execute_process(COMMAND ${WRESTOOL} -x --raw --type=${type} -o ${WORK_DIR} ${DLL}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wrestool -x --type=${type} ${DLL} failed (${status})")
  endif()
endforeach()
get_filename_component(dll_name "${DLL}" NAME)

set(id 0)
foreach(name IN LISTS names)
  math(EXPR id "${id} + 1")
  # The group: reserved 0, type 2, one entry: width 32, height 64, planes 1,
  # bits 1, 308 bytes, image number `id` (all little-endian).
  math(EXPR id_hex "${id}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${id_hex}" 2 -1 id_hex)
  string(LENGTH "${id_hex}" digits)
  if(digits EQUAL 1)
    set(id_hex "0${id_hex}")
  endif()
  set(group_expected "000002000100200040000100010034010000${id_hex}00")
  file(READ "${WORK_DIR}/${dll_name}_12_${name}.cur" group HEX)
  if(NOT group STREQUAL group_expected)
    message(FATAL_ERROR "group ${name}: found ${group}, expected ${group_expected}")
  endif()

  string(TOLOWER "${name}" lower)
  file(READ "${CURSOR_DIR}/${lower}.cur" cursor_file HEX)
  string(SUBSTRING "${cursor_file}" 44 -1 image)
  file(READ "${WORK_DIR}/${dll_name}_1_${id}" resource HEX)
  if(NOT resource STREQUAL "00000000${image}")
    message(FATAL_ERROR "cursor image ${id} (${name}) is not hotspot 0,0 and ${lower}.cur's image")
  endif()
endforeach()
message(STATUS "40 cursor groups and 40 cursor images, US English, as drawn")
