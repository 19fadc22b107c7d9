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
status=0
summary=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  harness=build/fuzz/fuzz/${name}_fuzzer
  mkdir -p "$scratch/$name"
  options=()
  dictionary=fuzz/$name.dict
  # The harnesses that take an intersection file share the reader's words.
  case $name in writers | page) dictionary=fuzz/json_reader.dict ;; esac
  [ -f "$dictionary" ] && options+=("-dict=$PWD/$dictionary")
  echo "== ${name}_fuzzer for ${seconds}s"
  if ! (cd "$scratch" && env ${FUZZ_ENV:-} "$OLDPWD/$harness" -max_total_time="$seconds" \
          -print_final_stats=1 -artifact_prefix="$scratch/" "${options[@]}" \
          "$scratch/$name" "$OLDPWD/$corpus" \
          > "$scratch/$name.log" 2>&1); then
    status=1
    tail -n 40 "$scratch/$name.log"
    for artifact in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-*; do
      [ -e "$artifact" ] && echo "artifact: $(basename "$artifact") $(base64 -w0 "$artifact")"
    done
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
  summary+=("${name}_fuzzer: ${executions:-no} executions in ${seconds}s")
done
echo "== fuzzer executions"
printf '%s\n' "${summary[@]}"
exit $status
