#!/usr/bin/env bash
# cmake/wine-run.sh against a stand-in for wine, with GYROCAP_I386_PROBE in
# place of Wine's 32-bit loader: only a probe the kernel refuses with "Exec
# format error" skips the run (exit 77 and the line the Windows tests' skip
# expression matches, before wine runs); a probe that runs, fails otherwise
# or is missing leaves the run to wine, whose exit status is the wrapper's.
#   wine_run_test.sh SOURCE WORK
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
cat >"$work/bin/wine" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/wine-calls"
[ "\$1" = reg ] && exit 0
exit \${STANDIN_STATUS:-0}
STANDIN
# The first bytes of a 64-bit ARM executable: refused by an x86 kernel.
printf '\177ELF\002\001\001\000\000\000\000\000\000\000\000\000\002\000\267\000' \
  >"$work/foreign-program"
# What Wine says when the kernel refuses its loader.
printf '#!/bin/sh\necho "wine: Exec format error" >&2\nexit 1\n' >"$work/refusing-loader"
printf '#!/bin/sh\necho "error while loading shared libraries" >&2\nexit 127\n' \
  >"$work/broken-loader"
chmod +x "$work/bin/wine" "$work/foreign-program" "$work/refusing-loader" "$work/broken-loader"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# probe | wine's exit status | the wrapper's | skipped
cases=(
  "$work/foreign-program|0|77|yes"
  "$work/refusing-loader|0|77|yes"
  "/bin/true|0|0|no"
  "/bin/true|3|3|no"
  "$work/broken-loader|3|3|no"
  "$work/no-such-loader|0|0|no"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r probe wine_status expected skipped <<<"$entry"
  rm -rf "$work/wine-calls" "$work/prefix"
  mkdir "$work/prefix"
  status=0
  GYROCAP_I386_PROBE=$probe STANDIN_STATUS=$wine_status DISPLAY=:0 WINEPREFIX=$work/prefix \
    PATH=$work/bin:$PATH bash "$source/cmake/wine-run.sh" program.exe --flag \
    >"$work/stdout" 2>"$work/stderr" || status=$?
  [ "$status" -eq "$expected" ] || fail "$probe, wine $wine_status: exit status $status"
  if [ "$skipped" = yes ]; then
    grep -q "^SKIPPED: this kernel refuses 32-bit programs ($probe: Exec format error)" \
      "$work/stderr" || fail "$probe: no reason in: $(cat "$work/stderr")"
    [ ! -e "$work/wine-calls" ] || fail "$probe: wine ran: $(cat "$work/wine-calls")"
  else
    ! grep -q SKIPPED "$work/stderr" || fail "$probe: skipped: $(cat "$work/stderr")"
    [ "$(tail -n 1 "$work/wine-calls")" = "program.exe --flag" ] ||
      fail "$probe: wine was not run on the program: $(cat "$work/wine-calls")"
  fi
done
echo "only a probe the kernel refuses skips the run; otherwise wine runs and its status stands"
