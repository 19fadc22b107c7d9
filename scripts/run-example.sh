#!/usr/bin/env bash
# Installs what is missing, builds the POSIX build and evaluates the shipped
# worked example with the gyrocap tool. Arguments go to gyrocap in place of
# the example: scripts/run-example.sh --json examples/two-lane-roundabout.json
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" >/dev/null

if [ $# -eq 0 ]; then
  set -- examples/worked-example.json
fi
exec build/default/tool/gyrocap "$@"
