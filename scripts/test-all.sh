#!/usr/bin/env bash
# Installs what is missing, builds the three builds (POSIX, 32-bit Windows and
# WebAssembly) and runs every test: the POSIX suites natively, under the
# sanitizers and under valgrind's memcheck, the Windows suites under Wine, the
# WebAssembly ones under node, then each fuzz harness for a minute on its
# seed corpus. The README's other commands are built too: the plain Release
# build and the benchmark suite, run briefly.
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
for preset in default windows sanitize wasm; do
  ctest --preset "$preset"
done
# Only that the suite builds and runs: no figure is judged on a shared machine.
bash scripts/run-bench.sh --benchmark_min_time=0.01
bash scripts/run-valgrind.sh
bash scripts/run-fuzzers.sh 60
