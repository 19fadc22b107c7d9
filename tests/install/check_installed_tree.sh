#!/usr/bin/env bash
# Installs the build into a fresh prefix and meets it as a host programmer
# does: the library's names and links, the example host of examples/host
# built with find_package(Gyrocap) and with pkg-config and run, and a C
# program linked against the library through each (through CMake with the
# method's rules as well).
#   check_installed_tree.sh BUILD SOURCE WORK EXPECTED_OUTPUT
# CC, CFLAGS, CXX, CXXFLAGS and LDFLAGS are the build's, so a sanitizer build's library
# meets a host built with the same runtime.
set -euo pipefail
CC=${CC:-cc}
build=$1 source=$2 work=$3 expected=$4
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The library: the real file, the SONAME link, the link for linking, and
# the tool folder's link, by which the tool and hosts load it.
libdir=$(cd "$prefix" && ls -d lib*/libgyrocap.so.0.1.0 | xargs dirname)
[ -f "$prefix/$libdir/libgyrocap.so.0.1.0" ] && [ ! -L "$prefix/$libdir/libgyrocap.so.0.1.0" ] ||
  fail "$libdir/libgyrocap.so.0.1.0 is not a file"
[ "$(readlink "$prefix/$libdir/libgyrocap.so.0")" = libgyrocap.so.0.1.0 ] ||
  fail "$libdir/libgyrocap.so.0 does not link to libgyrocap.so.0.1.0"
[ "$(readlink "$prefix/$libdir/libgyrocap.so")" = libgyrocap.so.0 ] ||
  fail "$libdir/libgyrocap.so does not link to libgyrocap.so.0"
[ "$(readlink "$prefix/$libdir/gyrocap/libgyrocap.so")" = ../libgyrocap.so.0 ] ||
  fail "$libdir/gyrocap/libgyrocap.so does not link to ../libgyrocap.so.0"
soname=$(readelf -d "$prefix/$libdir/libgyrocap.so.0.1.0" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libgyrocap.so.0 ] || fail "SONAME is '$soname', expected libgyrocap.so.0"

# Each host runs in a folder of its own, where it appends its run log.
run_host() {
  local name=$1
  shift
  mkdir -p "$work/run-$name"
  (cd "$work/run-$name" && "$@") >"$work/$name.out" ||
    fail "the $name host exited with status $?"
  diff -u "$expected" "$work/$name.out" || fail "the $name host printed other results"
}

# find_package(Gyrocap): the example's own CMake project, compiled as C99.
cmake -S "$source/examples/host" -B "$work/find_package" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_C_FLAGS="${CFLAGS:-} -Werror" \
  -DCMAKE_EXE_LINKER_FLAGS="${LDFLAGS:-}" >"$work/find_package.log"
cmake --build "$work/find_package" >>"$work/find_package.log"
run_host find_package "$work/find_package/gyrocap_host"

# pkg-config, seeing only the installed tree.
export PKG_CONFIG_LIBDIR=$prefix/$libdir/pkgconfig PKG_CONFIG_PATH=
runtime_library=$(pkg-config --variable=runtime_library gyrocap)
[ "$(realpath "$runtime_library")" = "$(realpath "$prefix/$libdir/gyrocap/libgyrocap.so")" ] ||
  fail "pkg-config's runtime_library is $runtime_library"
# shellcheck disable=SC2046,SC2086
"$CC" -std=c99 -Wall -Wextra -pedantic -Werror ${CFLAGS:-} $(pkg-config --cflags gyrocap) \
  -DGYROCAP_LIBRARY_FILE="\"$runtime_library\"" "$source/examples/host/host.c" \
  -o "$work/pkg_config_host" ${LDFLAGS:-} -ldl
run_host pkg_config "$work/pkg_config_host"

# Linking against the library instead of loading it: Gyrocap::gyrocap with
# Gyrocap::rules, and pkg-config --libs.
mkdir -p "$work/linked"
cat >"$work/linked/linked.c" <<'PROGRAM'
#include <stdio.h>
#include <gyrocap/host.h>
#ifdef WITH_RULES
#include <gyrocap/method_rules.h>
#endif
int main(void) {
  /* No records: only that the entry point resolves through the link. */
  GyrocapObjectEvaluateFunction evaluate = ObjectEvaluate;
  printf("%s\n", evaluate != NULL ? "linked" : "missing");
#ifdef WITH_RULES
  printf("%c\n", GyrocapLevelOfService(5.8));
#endif
  return 0;
}
PROGRAM
cat >"$work/linked/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(Linked LANGUAGES C CXX)
find_package(Gyrocap 0.1 REQUIRED)
add_executable(linked linked.c)
target_link_libraries(linked PRIVATE Gyrocap::gyrocap Gyrocap::rules)
target_compile_definitions(linked PRIVATE WITH_RULES)
get_target_property(runtime Gyrocap::gyrocap GYROCAP_RUNTIME_LIBRARY)
if(NOT runtime STREQUAL Gyrocap_RUNTIME_LIBRARY)
  message(FATAL_ERROR "GYROCAP_RUNTIME_LIBRARY is '${runtime}'")
endif()
PROJECT
cmake -S "$work/linked" -B "$work/linked/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_C_FLAGS="${CFLAGS:-}" \
  -DCMAKE_CXX_COMPILER="${CXX:-c++}" -DCMAKE_CXX_FLAGS="${CXXFLAGS:-}" \
  -DCMAKE_EXE_LINKER_FLAGS="${LDFLAGS:-}" >"$work/linked.log"
cmake --build "$work/linked/build" >>"$work/linked.log"
[ "$("$work/linked/build/linked" | tr '\n' ' ')" = "linked A " ] ||
  fail "the program linked by CMake with the rules did not run"
# shellcheck disable=SC2046,SC2086
"$CC" ${CFLAGS:-} "$work/linked/linked.c" $(pkg-config --cflags --libs gyrocap) ${LDFLAGS:-} \
  -o "$work/linked/by_pkg_config"
[ "$(LD_LIBRARY_PATH="$prefix/$libdir" "$work/linked/by_pkg_config")" = linked ] ||
  fail "the program linked by pkg-config did not run"
echo "installed tree in $prefix: both host builds and both links work"
