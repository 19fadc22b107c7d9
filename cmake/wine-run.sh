#!/usr/bin/env bash
# Runs a 32-bit Windows program under Wine: the cross-compiling emulator of
# the Windows build's tests. Gives it a virtual display when there is none.
set -euo pipefail
if ! command -v wine >/dev/null 2>&1; then
  echo "wine-run: Wine is not installed; the Windows tests need wine and wine32" \
       "(dpkg --add-architecture i386; apt-get install wine wine32 xvfb)" >&2
  exit 1
fi

# A kernel built without 32-bit support (IA-32 emulation off, as on some
# virtual machines) refuses every i386 program with ENOEXEC, "Exec format
# error": Wine's 32-bit loader, and so every program of the Windows build.
# The loader itself is the probe. GYROCAP_I386_PROBE names another program
# in its place, to try the refusal on a machine that runs 32-bit programs.
# Only that refusal is a skip, said in the line the tests' skip expression
# matches; a loader that is missing or fails otherwise is left to Wine, whose
# failure then fails the test.
probe=${GYROCAP_I386_PROBE:-/usr/lib/wine/wine}
if [ -e "$probe" ] && ! probe_output=$("$probe" --version 2>&1) &&
   [[ $probe_output == *"Exec format error"* ]]; then
  echo "SKIPPED: this kernel refuses 32-bit programs ($probe: Exec format error)," \
       "so Wine cannot run the Windows build's programs" >&2
  exit 77
fi

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPREFIX=${WINEPREFIX:-${GYROCAP_WINEPREFIX:-$HOME/.wine-gyrocap}}
mkdir -p "$(dirname "$WINEPREFIX")"

run_wine() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1024x768x24" wine "$@"
  else
    wine "$@"
  fi
}

# The virtual display has no window manager, so Wine would wait two seconds
# for one at every window it hides (every closed message box). Unmanaged
# windows need no manager; set once per prefix.
marker="$WINEPREFIX/.gyrocap-unmanaged-windows"
if [ ! -e "$marker" ]; then
  run_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  touch "$marker"
fi
run_wine "$@"
