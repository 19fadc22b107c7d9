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
language=$tests/plugin_doubles/language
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
# library and the shipped plug-ins: memcheck follows them, the system's own
# xmllint and rsvg-convert aside.
run "${memcheck[@]}" "$tests/tool/gyrocap_plugin_parts_tests" --gtest_brief=1
# They take minutes under memcheck, so they run in four shards at once. The
# two batch tests that compare a whole generated study run one way and the
# other (hundreds of files, every output, each tool and worker process under
# memcheck) check outputs, not memory, and would take the stage's better part
# on a small machine: memcheck follows the workers through the other batch
# tests, over a few files each.
shards=4
study_tests='BatchTest.FourJobsWriteWhatOneWritesByteForByte'
study_tests+=':BatchTest.ReserveAndCompareRunOverManyFilesAsTheEvaluationDoes'

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "== memcheck: $tests/tool/gyrocap_tool_tests in $shards shards, following the tool"
for ((shard = 0; shard < shards; ++shard)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "${memcheck[@]}" --trace-children=yes \
    --trace-children-skip='*/xmllint,*/rsvg-convert' "$tests/tool/gyrocap_tool_tests" \
    --gtest_brief=1 --gtest_filter="-$study_tests" > "$logs/$shard.log" 2>&1 &
done
failed=0
for ((shard = 0; shard < shards; ++shard)); do
  wait -n || failed=1
done
cat "$logs"/*.log
[ "$failed" -eq 0 ]
echo "memcheck: clean"
