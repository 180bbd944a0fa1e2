#!/usr/bin/env bash
# Builds the portable programs with CC=brimcc (make) or with the CMake
# toolchain file (cmake), runs them under Wine and checks what they did.
#   portable.sh make|cmake SDK_DIR SOURCE_DIR WORK_DIR
set -eu
mode=$1 sdk=$2 src=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() { echo "FAIL: $*"; exit 1; }

# Runs program (arguments after it) and checks its exit code and that its
# output holds the expected lines.
run() {
  local want_rc=$1 want_out=$2; shift 2
  local out rc=0
  out=$(wine "$@" 2>&1) || rc=$?
  out=${out//$'\r'/}
  printf '%s\n' "$out"
  [ "$rc" = "$want_rc" ] || fail "$1 exited with $rc, not $want_rc"
  [[ "$out" == *"$want_out"* ]] || fail "$1 did not print: $want_out"
}

# The DLLs a program imports, besides the Win32 system ones.
check_imports() {
  local dlls
  dlls=$(i686-w64-mingw32-objdump -p "$1" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' |
         grep -v -x -E 'kernel32.dll|user32.dll|gdi32.dll|advapi32.dll' | sort | tr '\n' ' ')
  [ "$dlls" = "$2" ] || fail "$1 imports '$dlls', not '$2'"
}

if [ "$mode" = make ]; then
  make -s -f "$src/Makefile" SRC="$src" CC="$sdk/bin/brimcc" CXX="$sdk/bin/brimc++" -j4
  for p in inifile winapi posixio c99 foreign shapes cxxlib threads; do check_imports $p.exe "brimrt.dll "; done
  check_imports plugin.dll "brimrt.dll "
  check_imports plugin_user.exe "brimrt.dll plugin.dll "
  run 0 $'inifile: ok\nexit order 21' inifile.exe
  run 0 "winapi: ok" winapi.exe
  run 0 "posixio: ok" posixio.exe
  run 7 "c99: ok" c99.exe 7
  run 0 $'foreign printf 5\nforeign fputs\nforeign: ok' foreign.exe
  run 0 $'construct global\nshapes: ok\ndestruct global' shapes.exe
  run 0 "plugin: ok" plugin_user.exe
  run 0 $'cout 42 -7 2.5 text\ncerr 3' cxxlib.exe
  run 0 "threads: ok" threads.exe
  check_imports cxxdll.dll "brimrt.dll "
  run 0 $'dll global destroyed\nunloaded\nloader: ok' loader.exe
else
  cmake -S "$src" -B . -G Ninja -DCMAKE_TOOLCHAIN_FILE="$sdk/brimrt.cmake" >/dev/null
  cmake --build .
  check_imports inifile.exe "brimrt.dll "
  check_imports shapes.exe "brimrt.dll "
  check_imports cxxlib.exe "brimrt.dll "
  check_imports threads.exe "brimrt.dll "
  ctest --output-on-failure
fi
echo "portable programs ($mode): all ok"
