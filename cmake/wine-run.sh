#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's private prefix.
# The build folder is found from BRT_BUILD_DIR or from this script's
# neighbour marker written at configure time.
here=$(cd "$(dirname "$0")" && pwd)
build=${BRT_BUILD_DIR:-}
if [ -z "$build" ] && [ -f "$PWD/CMakeCache.txt" ]; then build=$PWD; fi
if [ -z "$build" ]; then
  d=$PWD
  while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
  build=$d
fi
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree=;mshtml="}
export WINEPATH="$build/sdk/bin${WINEPATH:+;$WINEPATH}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # A program that faults ends at once instead of waiting in the debugger.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1 </dev/null || true
  wineserver -w
fi
exec wine "$@"
