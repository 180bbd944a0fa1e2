#!/usr/bin/env bash
# brimcc as a programmer uses it: separate compilation with -c, -I, -D,
# -g and -O2, then a link of the objects; the program imports nothing but
# brimrt.dll and Win32 system DLLs and runs under Wine.
set -eu
brimcc=$1 src=$2 work=$3
mkdir -p "$work"
cd "$work"
"$brimcc" -c -O2 -g -I"$src/driver_include" -I"$src" -DGREETING='"driver ok"' "$src/driver_main.c" -o main.o
"$brimcc" -c -O2 -I "$src/driver_include" "$src/driver_part.c" -o part.o
"$brimcc" main.o part.o -o driver.exe
imports=$(i686-w64-mingw32-objdump -p driver.exe | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
case "$imports" in
  "brimrt.dll kernel32.dll "|"brimrt.dll kernel32.dll user32.dll ") ;;
  *) echo "unexpected imports: $imports"; exit 1 ;;
esac
out=$(wine driver.exe 2>&1)
[ "$out" = "driver ok 42" ] || { echo "unexpected output: $out"; exit 1; }
echo "brimcc driver: imports $imports; output: $out"
