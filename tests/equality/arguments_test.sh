#!/usr/bin/env bash
# The equality program's command line: -h and --help print the usage; an
# option it does not know, an output folder starting with "-" and a folder
# holding anything but an earlier run's output are refused with exit 2, and
# nothing is made or removed.
#   arguments_test.sh PROGRAM WORK
set -euo pipefail
program=$1 work=$2
rm -rf "$work"
mkdir -p "$work/kept" "$work/earlier"
echo "an engineer's file" >"$work/kept/site.json"
echo "a file" >"$work/plain-file"
: >"$work/earlier/records.bin"
cd "$work"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# arguments | exit status | what standard error (or, on success, output) says
cases=(
  "-h|0|usage: gyrocap_equality OUTPUT_FOLDER"
  "--help|0|usage: gyrocap_equality OUTPUT_FOLDER"
  "new-folder --help|0|usage: gyrocap_equality OUTPUT_FOLDER"
  "|2|no output folder"
  "--verbose|2|unknown option \"--verbose\" (an output folder may not start with \"-\")"
  "-|2|unknown option \"-\""
  "--compare new-folder|2|--compare takes two folders"
  "new-folder library extra|2|too many arguments"
  "kept|2|kept holds files but no records.bin of an earlier run; it is not emptied"
  "plain-file|2|plain-file is a file or a link, not a folder"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments expected message <<<"$entry"
  status=0
  # shellcheck disable=SC2086 # the arguments are words
  "$program" $arguments >stdout 2>stderr || status=$?
  [ "$status" -eq "$expected" ] || fail "'$arguments': exit status $status"
  said=stderr
  [ "$expected" -ne 0 ] || said=stdout
  grep -qF -- "$message" "$said" || fail "'$arguments': $said: $(cat "$said")"
  for name in new-folder --verbose - --help library; do
    [ ! -e "$name" ] || fail "'$arguments' made $name"
  done
  [ "$(cat kept/site.json)" = "an engineer's file" ] || fail "'$arguments' touched kept/"
  [ "$(cat plain-file)" = "a file" ] || fail "'$arguments' touched plain-file"
done

# An earlier run's folder is emptied and written again.
touch earlier/stale.log
"$program" earlier >/dev/null || fail "an earlier run's folder: exit status $?"
[ -s earlier/records.bin ] || fail "earlier/ was not written again"
[ ! -e earlier/stale.log ] || fail "earlier/ was not emptied"
echo "usage printed, bad arguments refused, foreign folders left alone"
