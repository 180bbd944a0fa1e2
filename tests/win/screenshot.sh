#!/usr/bin/env bash
# Takes a picture of a GUI program's default window from the X server and
# checks that it shows a console: a white text area with dark text in it.
#   screenshot.sh gui_probe.exe out.png
set -euo pipefail
probe=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
wine "$probe" picture >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# The window may take a while to appear on a loaded machine: look again
# every second, for up to 45 seconds, until the picture shows the console.
for attempt in $(seq 1 45); do
  sleep 1
  xwd -root -silent > "$out.xwd"
  python3 "$here/xwd2png.py" "$out.xwd" "$out"
  rm -f "$out.xwd"
  if python3 - "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
w, h = struct.unpack('>II', data[16:24])
at, idat = 8, b''
while at < len(data):
    n, = struct.unpack('>I', data[at:at + 4])
    if data[at + 4:at + 8] == b'IDAT':
        idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw = zlib.decompress(idat)
white = dark = 0
# The "Standard IO" console's text area lies near the top left corner.
for y in range(80, 300):
    row = raw[y * (3 * w + 1) + 1:(y + 1) * (3 * w + 1)]
    for x in range(10, 400):
        p = row[3 * x:3 * x + 3]
        if p == b'\xff\xff\xff':
            white += 1
        elif max(p) < 0x40:
            dark += 1
print(f'white {white} dark {dark}')
sys.exit(0 if white > 40000 and dark > 500 else 1)
PY
  then
    exit 0
  fi
done
exit 1
