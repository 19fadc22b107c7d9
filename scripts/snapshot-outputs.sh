#!/bin/bash
# Every output of every example and fixture in every mode, into one folder, so
# that a change meant to keep the outputs can be checked byte for byte:
#
#   bash scripts/snapshot-outputs.sh build/default/tool/gyrocap /tmp/before
#   ... change the code, rebuild ...
#   bash scripts/snapshot-outputs.sh build/default/tool/gyrocap /tmp/after
#   diff -r /tmp/before /tmp/after
#
# Tables, JSON, JSON Lines, CSV, SVG and HTML of both methods, compare,
# reserve, several files at once and with --jobs, in English and German;
# standard error and the exit status of each run too. OUT is emptied first.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 TOOL OUT" >&2
  exit 2
fi
tool=$(realpath "$1")
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
cd "$out" || exit 1
# A fixed date, so that the pages do not change from day to day.
export SOURCE_DATE_EPOCH=1766102400
files=("$root"/examples/*.json "$root"/tests/tool/fixtures/*.json "$root"/tests/tool/hcm7/*.json
       "$root"/tests/web/fixtures/*.json)

run() {  # NAME ARGUMENT...
  local name=$1
  shift
  "$tool" "$@" >"$name.out" 2>"$name.err"
  echo $? >"$name.rc"
  sed -i "s#$root#ROOT#g" "$name.out" "$name.err"
}

for language in en de; do
  export GYROCAP_LANGUAGE=$language
  for file in "${files[@]}"; do
    base=$language-$(basename "$file" .json)
    for method in fhwa hcm7; do
      run "$base-$method-table" --method $method "$file"
      run "$base-$method-json" --method $method --json "$file"
      run "$base-$method-left" --method $method --left-hand "$file"
      run "$base-$method-csv" --method $method --csv "$base-$method.csv" "$file"
      run "$base-$method-svg" --method $method --svg "$base-$method.svg" "$file"
      run "$base-$method-html" --method $method --html "$base-$method.html" "$file"
      run "$base-$method-reserve" reserve --method $method "$file"
      run "$base-$method-reserve-json" reserve --method $method --json "$file"
      run "$base-$method-reserve-svg" reserve --method $method --svg "$base-$method-r.svg" "$file"
      run "$base-$method-reserve-html" reserve --method $method --html "$base-$method-r.html" \
        --paper Letter "$file"
    done
    run "$base-compare" compare "$file"
    run "$base-compare-json" compare --json "$file"
    run "$base-compare-csv" compare --csv "$base-compare.csv" "$file"
    run "$base-compare-html" compare --html "$base-compare.html" "$file"
  done
  for method in fhwa hcm7; do
    run "$language-$method-many" --method $method "${files[@]}"
    run "$language-$method-many-json" --method $method --json "${files[@]}"
    run "$language-$method-many-jsonl" --method $method --jsonl --csv "$language-$method-many.csv" \
      "${files[@]}"
    run "$language-$method-many-jobs" --method $method --jobs 3 --csv "$language-$method-jobs.csv" \
      "${files[@]}"
  done
  run "$language-compare-many" compare "${files[@]}"
  run "$language-compare-many-json" compare --json "${files[@]}"
  run "$language-compare-many-csv" compare --csv "$language-compare-many.csv" "${files[@]}"
  run "$language-reserve-many" reserve "${files[@]}"
  run "$language-reserve-many-json" reserve --method hcm7 --json "${files[@]}"
done
echo "$(find . -type f | wc -l) files in $out"
