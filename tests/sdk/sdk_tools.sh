#!/usr/bin/env bash
# The SDK as a user meets it: installed under a prefix with cmake
# --install, its driver's options and macros, its pkg-config file, and a
# program run from another folder through brimrt-run.
#   sdk_tools.sh BUILD_DIR WORK_DIR
set -eu
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
sdk=$work/prefix
for f in bin/brimcc bin/brimc++ bin/brimrt-run bin/brimrt.dll brimrt.cmake include/stdio.h \
         lib/libbrimrt.a lib/libbrimc.a lib/crt_console.o \
         lib/crt_dll.o lib/pkgconfig/brimrt.pc; do
  [ -e "$sdk/$f" ] || fail "installed SDK lacks $f"
done
[ ! -e "$sdk/include/.stamp" ] || fail "build stamp installed"
[ ! -e "$sdk/CMakeFiles" ] && [ ! -e "$sdk/cmake_install.cmake" ] || fail "build files installed"

"$sdk/bin/brimcc" --version | grep -q '^brimcc (brimrt SDK) [0-9]' || fail "--version"
"$sdk/bin/brimcc" --help | grep -q -- '-shared' || fail "--help"
if "$sdk/bin/brimcc" -static x.c -o x.exe 2>"$work/static.err"; then fail "-static accepted"; fi
grep -q 'not supported' "$work/static.err" || fail "-static message: $(cat "$work/static.err")"
# With no cross compiler on the PATH, brimcc names what it looked for.
mkdir -p "$work/tools"
for t in bash dirname basename cat; do ln -s "$(command -v $t)" "$work/tools/$t"; done
if PATH="$work/tools" "$sdk/bin/brimcc" x.c 2>"$work/nocc.err"; then fail "ran without a compiler"; fi
grep -q 'i686-w64-mingw32-gcc-posix' "$work/nocc.err" || fail "missing compiler message: $(cat "$work/nocc.err")"

# The predefined macros: brimrt, not the toolchain's own run-time.
macros=$(echo | "$sdk/bin/brimcc" -dM -E -xc -)
echo "$macros" | grep -q '^#define __BRIMRT__ [0-9]' || fail "__BRIMRT__ not defined"
echo "$macros" | grep -q '^#define _WIN32 1' || fail "_WIN32 not defined"
! echo "$macros" | grep -q -E '__MSVCRT__|__MINGW32__' || fail "another run-time's macros defined"
version=$(echo "$macros" | sed -n 's/^#define __BRIMRT__ //p')

# A C run-time header the library does not have is refused, not taken from
# the toolchain's own run-time (whose Win32 API headers are reachable).
printf '#include <windows.h>\n#include <crtdbg.h>\n' > "$work/absent.c"
if "$sdk/bin/brimcc" -c "$work/absent.c" -o "$work/absent.o" 2>"$work/absent.err"; then
  fail "a C run-time header brimrt lacks was taken from the toolchain"
fi
grep -q '<crtdbg.h> is not part of brimrt' "$work/absent.err" || fail "absent header message: $(cat "$work/absent.err")"

pc=$(PKG_CONFIG_PATH="$sdk/lib/pkgconfig" pkg-config --modversion brimrt)
[ -n "$pc" ] || fail "pkg-config"
PKG_CONFIG_PATH="$sdk/lib/pkgconfig" pkg-config --cflags brimrt | grep -q -- "-D__BRIMRT__=$version" ||
  fail "pkg-config flags"

cat > "$work/hello.c" <<'C'
#include <stdio.h>
int main(int argc, char **argv) { printf("hello %d %s\n", argc, argv[1]); return 3; }
C
"$sdk/bin/brimcc" -O2 "$work/hello.c" -o "$work/hello.exe"
cd "$work/elsewhere"
rc=0
out=$(WINEPATH= "$sdk/bin/brimrt-run" ../hello.exe there) || rc=$?
out=${out%$'\r'}
[ "$out" = "hello 2 there" ] && [ $rc = 3 ] || fail "hello from another folder: '$out' rc $rc"
echo "SDK tools: ok (version $pc, __BRIMRT__ $version)"
