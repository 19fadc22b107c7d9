#!/usr/bin/env bash
# Installs what is missing, builds the three builds (POSIX, 32-bit Windows and
# WebAssembly) and runs every test: the POSIX suites natively, under the
# sanitizers and under valgrind's memcheck, the Windows suites under Wine, the
# WebAssembly ones under node, then each fuzz harness for a minute on its
# seed corpus. The README's other commands are built too: the plain Release
# build and the benchmark suite, run briefly.
#
# Every test stage runs, whatever the one before it gave; the end lists the
# tests that were skipped, with the reason each gave (where the kernel
# refuses 32-bit programs: the Windows tests that run one under Wine), and
# the stages that failed, which make the exit status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh

# Every build comes before any test: the Windows and wasm presets' equality
# tests run the POSIX build's program. GYROCAP_JOBS caps the build on a
# shared machine.
jobs=${GYROCAP_JOBS:-$(nproc)}
for preset in default windows sanitize wasm; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
done
# The plain single-configuration build, outside the presets.
cmake -B build/release -DCMAKE_BUILD_TYPE=Release -DGYROCAP_WARNINGS_AS_ERRORS=ON
cmake --build build/release --parallel "$jobs"

failed=()
skips=build/test-all-skipped.txt
mkdir -p build
: >"$skips"

# Runs one test stage; a failure is noted and the next stage runs.
stage() {
  local name=$1 status=0
  shift
  echo "== $name"
  "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    failed+=("$name (exit status $status)")
  fi
}

# A preset's tests, then its skipped tests into $skips as "PRESET|TEST|REASON":
# CTest names them in its summary, and the reason is the first line of the
# test's output (in LastTest.log) that says "skipped".
preset_tests() {
  local preset=$1 status=0 listing=build/$1/ctest-summary.txt
  ctest --preset "$preset" | tee "$listing" || status=$?
  # Only CTest's own summary, after its last total: a failed test's output,
  # shown above it, may hold another CTest's.
  awk '/^Total Test time \(real\)/ { part = "" } { part = part $0 "\n" } END { printf "%s", part }' \
    "$listing" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' | while read -r test; do
    awk -v test="$test" -v preset="$preset" '
      $0 ~ "^[0-9]+/[0-9]+ Testing: " && substr($0, index($0, ": ") + 2) == test { inside = 1 }
      inside && /^<end of output>$/ { exit }
      output && tolower($0) ~ /skipped/ && !reason { reason = $0; sub(/^[[:space:]]+/, "", reason) }
      inside && /^Output:$/ { output = 1 }
      END { print preset "|" test "|" (reason ? reason : "(no reason given)") }
    ' "build/$preset/Testing/Temporary/LastTest.log" >>"$skips"
  done
  return "$status"
}

for preset in default windows sanitize wasm; do
  stage "tests of the $preset preset" preset_tests "$preset"
done
# Only that the suite builds and runs: no figure is judged on a shared machine.
stage "benchmarks" bash scripts/run-bench.sh --benchmark_min_time=0.01
stage "valgrind" bash scripts/run-valgrind.sh
stage "fuzzers" bash scripts/run-fuzzers.sh 60

echo
if [ -s "$skips" ]; then
  echo "== Skipped, and why:"
  # One group per preset and reason: the reason, then its tests.
  awk -F'|' '
    { key = $1 "|" $3; if (!(key in tests)) order[++count] = key; tests[key] = tests[key] " " $2 }
    END {
      for (i = 1; i <= count; i++) {
        split(order[i], part, "|")
        print "  " part[1] ": " part[2]
        print "   " tests[order[i]]
      }
    }' "$skips"
else
  echo "== Nothing was skipped."
fi
if [ "${#failed[@]}" -gt 0 ]; then
  echo "== Failed:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "== Every stage passed."
