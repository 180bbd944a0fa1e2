#!/usr/bin/env bash
# Installs what building and testing brimrt needs on a Debian machine.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

need=()
have() { command -v "$1" >/dev/null 2>&1; }

have cmake                  || need+=(cmake)
have ninja                  || need+=(ninja-build)
have python3                || need+=(python3)
have i686-w64-mingw32-gcc   || need+=(gcc-mingw-w64-i686)
have i686-w64-mingw32-g++   || need+=(g++-mingw-w64-i686)
have xvfb-run               || need+=(xvfb)
have xauth                  || need+=(xauth)
have xwd                    || need+=(x11-apps)  # screenshots of the default window
[ -d /usr/src/googletest/googletest ] || need+=(googletest)
# 32-bit host libraries for the native reference builds of the benchmarks
dpkg -s gcc-multilib >/dev/null 2>&1 || need+=(gcc-multilib)
if ! have wine || ! dpkg -s wine32:i386 >/dev/null 2>&1; then
  need+=(wine wine32:i386)
fi

if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (${need[*]}); run this script as root" >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}" >/dev/null
fi
