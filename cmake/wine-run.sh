#!/usr/bin/env bash
# Runs a 32-bit Windows program under Wine: the cross-compiling emulator of
# the Windows build's tests. Gives it a virtual display when there is none.
set -euo pipefail
if ! command -v wine >/dev/null 2>&1; then
  echo "wine-run: Wine is not installed; the Windows tests need wine and wine32" \
       "(dpkg --add-architecture i386; apt-get install wine wine32 xvfb)" >&2
  exit 1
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
