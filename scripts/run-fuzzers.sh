#!/usr/bin/env bash
# Builds the fuzz preset and runs each libFuzzer harness for a bounded time
# on its committed seed corpus (new inputs go to a scratch folder, so the
# committed corpus stays as it is). Seconds per harness: $1, default 60.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz
cmake --build --preset fuzz --parallel "${GYROCAP_JOBS:-$(nproc)}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One harness for its time; its log, its artifacts and its status in the
# scratch folder, so that harnesses can run side by side.
run_harness() {
  local name=$1 corpus=$2 harness=build/fuzz/fuzz/${1}_fuzzer dictionary=fuzz/$1.dict
  local options=()
  mkdir -p "$scratch/$name" "$scratch/$name.artifacts"
  # The harnesses that take an intersection file share the reader's words.
  case $name in writers | page) dictionary=fuzz/json_reader.dict ;; esac
  [ -f "$dictionary" ] && options+=("-dict=$PWD/$dictionary")
  if (cd "$scratch/$name.artifacts" && env ${FUZZ_ENV:-} "$OLDPWD/$harness" \
        -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$scratch/$name.artifacts/" "${options[@]}" \
        "$scratch/$name" "$OLDPWD/$corpus" > "$scratch/$name.log" 2>&1); then
    echo 0 > "$scratch/$name.status"
  else
    echo 1 > "$scratch/$name.status"
  fi
}

# As many harnesses at once as the build had jobs: each runs on one core,
# for the same time as alone.
parallel=${GYROCAP_JOBS:-$(nproc)}
names=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "== ${name}_fuzzer for ${seconds}s"
  run_harness "$name" "$corpus" &
done
wait

status=0
summary=()
for name in "${names[@]}"; do
  if [ "$(cat "$scratch/$name.status" 2>/dev/null)" != 0 ]; then
    status=1
    echo "== ${name}_fuzzer failed"
    tail -n 40 "$scratch/$name.log"
    for artifact in "$scratch/$name.artifacts"/crash-* "$scratch/$name.artifacts"/leak-* \
                    "$scratch/$name.artifacts"/timeout-*; do
      [ -e "$artifact" ] && echo "artifact: $(basename "$artifact") $(base64 -w0 "$artifact")"
    done
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
  summary+=("${name}_fuzzer: ${executions:-no} executions in ${seconds}s")
done
echo "== fuzzer executions"
printf '%s\n' "${summary[@]}"
exit $status
