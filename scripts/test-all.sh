#!/usr/bin/env bash
# Installs what is missing, builds the three builds (POSIX, 32-bit Windows and
# WebAssembly) and runs every test: the POSIX suites natively, under the
# sanitizers and under valgrind's memcheck, the Windows suites under Wine, the
# WebAssembly ones under node, then each fuzz harness for a minute on its
# seed corpus.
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
for preset in default windows sanitize wasm; do
  ctest --preset "$preset"
done
bash scripts/run-valgrind.sh
bash scripts/run-fuzzers.sh 60
