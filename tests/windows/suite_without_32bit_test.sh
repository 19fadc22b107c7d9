#!/usr/bin/env bash
# The Windows suite on a kernel that refuses 32-bit programs, played on one
# that runs them: cmake/wine-run.sh probes a program with a foreign ELF
# header instead of Wine's loader, which the kernel refuses with the same
# "Exec format error". Every other test of this build tree then runs in a
# CTest of its own: each test labelled wine must be reported skipped with the
# wrapper's reason, every other one (the DLL's exports, resources and
# utilities, the package) must pass, and CTest must exit 0.
#   suite_without_32bit_test.sh CTEST BUILD WORK SELF
set -euo pipefail
ctest=$1 build=$2 work=$3 self=$4
rm -rf "$work"
mkdir -p "$work/tree"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# The CTest files alone, so that this run's Testing/ folder is not the one of
# the CTest that runs this test; their commands and folders are absolute.
(cd "$build" && find . -name CTestTestfile.cmake -not -path './Testing/*') |
  while read -r file; do
    mkdir -p "$work/tree/$(dirname "$file")"
    cp "$build/$file" "$work/tree/$file"
  done

# The first bytes of a 64-bit ARM executable.
printf '\177ELF\002\001\001\000\000\000\000\000\000\000\000\000\002\000\267\000' \
  >"$work/foreign-program"
chmod +x "$work/foreign-program"

# Listed first: each CTest run writes Testing/ anew.
wine_tests=$("$ctest" --test-dir "$work/tree" -N -L '^wine$' |
  sed -n 's/^ *Test *#[0-9]*: //p' | sort)
[ -n "$wine_tests" ] || fail "no test is labelled wine"

status=0
GYROCAP_I386_PROBE=$work/foreign-program "$ctest" --test-dir "$work/tree" -j2 \
  -E "^${self//./\\.}\$" >"$work/ctest-output.txt" 2>&1 || status=$?
cat "$work/ctest-output.txt"
[ "$status" -eq 0 ] || fail "ctest exit status $status"

result() {
  sed -n "s/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) \.*\** *$1 .*/\1/p" \
    "$work/ctest-output.txt" | sort
}
skipped=$(result Skipped)
passed=$(result Passed)
[ "$skipped" = "$wine_tests" ] ||
  fail "skipped: $(tr '\n' ' ' <<<"$skipped"); labelled wine: $(tr '\n' ' ' <<<"$wine_tests")"
[ -n "$passed" ] || fail "no test ran"
grep -q "SKIPPED: this kernel refuses 32-bit programs ($work/foreign-program: Exec format error)" \
  "$work/tree/Testing/Temporary/LastTest.log" || fail "no test gave the probe's reason"

echo "skipped without 32-bit programs: $(tr '\n' ' ' <<<"$skipped")"
echo "passed: $(tr '\n' ' ' <<<"$passed")"
