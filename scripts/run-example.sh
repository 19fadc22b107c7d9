#!/usr/bin/env bash
# Installs what the POSIX build lacks, builds the gyrocap tool of the default
# preset and evaluates the shipped worked example with it. Standard output
# carries the tool's output only; the build's goes to build/run-example.log.
# Arguments go to gyrocap in place of the example:
#   scripts/run-example.sh --json examples/two-lane-roundabout.json
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --quiet posix

mkdir -p build
log=build/run-example.log
if ! { cmake --preset default &&
       cmake --build --preset default --target gyrocap_cli \
         --parallel "${GYROCAP_JOBS:-$(nproc)}"; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "run-example: the build failed; its whole output is in $log" >&2
  exit 1
fi

if [ $# -eq 0 ]; then
  set -- examples/worked-example.json
fi
exec build/default/tool/gyrocap "$@"
