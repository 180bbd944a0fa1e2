# Sourced with the build folder as argument: sets up the project's Wine
# prefix, a private X server and one Wine server for the session, and
# stops them when the calling shell exits.
build=$1
export BRT_BUILD_DIR=$build
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export WINEPATH="$build/sdk/bin"

display=99
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done

# Start the server and Wine's background services with their output going
# nowhere, so they never hold a test's output pipe open.
# A new prefix is made first, with its registry written out, so that the
# test runners never see a half-made one.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null || true
  wineserver -w
fi
wineserver -p 120 2>/dev/null || true  # one may be running already for this prefix
wineboot -i >/dev/null 2>&1 </dev/null || true
trap 'wineserver -k 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true' EXIT

# A program that faults ends at once instead of waiting in the debugger.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
  /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1 </dev/null || true
