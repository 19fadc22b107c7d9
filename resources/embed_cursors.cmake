cmake_minimum_required(VERSION 3.25)
# Builds the C++ source that carries the cursor resources inside
# libgyrocap.so: for every .cur file the bytes the resource compiler makes of
# it for Gyrocap.dll, the hotspot from the file's directory entry followed by
# the image.
#
#   cmake -DCURSOR_DIR=<folder of .cur files> -DNAMES=WORLD0,...,PIE29 -DOUTPUT=<file.cpp>
#         -P embed_cursors.cmake
string(REPLACE "," ";" names "${NAMES}")

# Reads the little-endian number of `width` bytes at byte `offset` of `hex`.
function(read_number hex offset width result)
  set(value 0)
  math(EXPR last "${width} - 1")
  foreach(i RANGE ${last})
    math(EXPR at "2 * (${offset} + ${last} - ${i})")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${result} ${value} PARENT_SCOPE)
endfunction()

function(expect file what found expected)
  if(NOT found EQUAL expected)
    message(FATAL_ERROR "${file}: ${what} is ${found}, expected ${expected}")
  endif()
endfunction()

set(arrays "")
set(table "")
foreach(name IN LISTS names)
  string(TOLOWER "${name}" lower)
  set(file "${CURSOR_DIR}/${lower}.cur")
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR length "${length} / 2")
  expect("${file}" "the file size" ${length} 326)
  read_number("${hex}" 2 2 type)
  expect("${file}" "the resource type (bytes 2..3)" ${type} 2)
  read_number("${hex}" 4 2 count)
  expect("${file}" "the image count (bytes 4..5)" ${count} 1)
  read_number("${hex}" 14 4 size)
  expect("${file}" "the image size (bytes 14..17)" ${size} 304)
  read_number("${hex}" 18 4 offset)
  expect("${file}" "the image offset (bytes 18..21)" ${offset} 22)

  # Hotspot (bytes 10..13 of the file), then the image (bytes 22..325).
  string(SUBSTRING "${hex}" 20 8 hotspot)
  string(SUBSTRING "${hex}" 44 608 image)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hotspot}${image}")
  string(APPEND arrays "constexpr unsigned char k${name}[kModuleCursorSize] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", k${name}},\n")
endforeach()

list(LENGTH names count)
file(WRITE "${OUTPUT}.tmp"
"// Generated from the cursor files by embed_cursors.cmake; do not edit.
#include \"module_cursors.h\"

namespace gyrocap::platform {
namespace {
${arrays}}  // namespace

const ModuleCursorResource kModuleCursors[] = {
${table}};
const std::size_t kModuleCursorCount = ${count};

}  // namespace gyrocap::platform
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
