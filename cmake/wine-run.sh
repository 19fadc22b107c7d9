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
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" wine "$@"
fi
exec wine "$@"
