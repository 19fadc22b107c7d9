#!/usr/bin/env bash
# Builds the Release benchmark preset and runs the suite; the ratios 2/1, 4/5
# and 7/1 are printed at the end, measured in this one run. Extra arguments go
# to Google Benchmark (e.g. --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh posix
cmake --preset bench
cmake --build --preset bench --parallel "${GYROCAP_JOBS:-$(nproc)}"
# No language library on the search path: case 4 measures the failed loads.
env -u LD_LIBRARY_PATH build/bench/bench/gyrocap_bench "$@"
# The Python package against the tool, in one run of its own (bench/python_ratio.py).
/usr/bin/python3 bench/python_ratio.py --build build/bench --seconds 1
# Case 8: batch runs of the tool against their floor (bench/batch_ratio.py).
python3 bench/batch_ratio.py build/bench/tool/gyrocap build/bench/bench/gyrocap_batch_floor \
  build/bench/src/libgyrocap.so examples
