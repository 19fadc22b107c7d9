#!/usr/bin/env bash
# Runs the POSIX test programs of the default build under valgrind's memcheck:
# any invalid access, use of an uninitialised value or definite leak fails the
# run (in a child process too: it exits with memcheck's error code, which its
# test sees). Build the default preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=build/default/tests

memcheck=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full
          --errors-for-leak-kinds=definite --suppressions="$PWD/scripts/valgrind.supp" -q)

run() {
  echo "== memcheck: $*"
  "$@"
}

# The test language library is found on the library path, as in ctest.
language=$tests/plugins/language
late=$tests/late_language
run env LD_LIBRARY_PATH="$language" "${memcheck[@]}" "$tests/gyrocap_posix_tests" \
  --gtest_brief=1 --gtest_filter=-LanguageLibrary.*
run env LD_LIBRARY_PATH="$late" GYROCAP_TEST_LATE_LANGUAGE_DIR="$late" "${memcheck[@]}" \
  "$tests/gyrocap_posix_tests" --gtest_brief=1 --gtest_filter=LanguageLibrary.*
for program in gyrocap_unit_tests gyrocap_model_tests gyrocap_diagnostics_tests \
               gyrocap_utility_tests; do
  run env LD_LIBRARY_PATH="$language" "${memcheck[@]}" "$tests/$program" --gtest_brief=1
done
# The tool's tests run the gyrocap tool in child processes, a host with the
# library and the shipped plug-ins: memcheck follows them, xmllint aside.
run "${memcheck[@]}" "$tests/tool/gyrocap_plugin_parts_tests" --gtest_brief=1
run "${memcheck[@]}" --trace-children=yes --trace-children-skip='*/xmllint' \
  "$tests/tool/gyrocap_tool_tests" --gtest_brief=1
echo "memcheck: clean"
