#!/usr/bin/env bash
# Installs what building and testing brimrt needs on a Debian machine.
# Idempotent: when everything is present it only checks and returns.
#
#   setup.sh           install what is missing (as root, or through sudo
#                      when it works without a password prompt)
#   setup.sh --check   only check: say what is missing and how it would be
#                      installed; exits 1 when something is missing
set -euo pipefail

check_only=0
[ "${1:-}" = --check ] && check_only=1
script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/setup.sh

need=()
have() { command -v "$1" >/dev/null 2>&1; }
installed() { dpkg -s "$1" >/dev/null 2>&1; }

have cmake   || need+=(cmake)
have ninja   || need+=(ninja-build)
have python3 || need+=(python3)
# The cross compilers by the names the toolchain file and brimcc use.
have i686-w64-mingw32-gcc-posix || need+=(gcc-mingw-w64-i686-posix)
have i686-w64-mingw32-g++-posix || need+=(g++-mingw-w64-i686-posix)
have i686-w64-mingw32-windres   || need+=(binutils-mingw-w64-i686)
have xvfb-run || need+=(xvfb)
have xauth    || need+=(xauth)
have xwd      || need+=(x11-apps)  # screenshots of the default window
[ -d /usr/src/googletest/googletest ] || need+=(googletest)
# Locale sources, from which a test makes a Japanese locale of its own
[ -f /usr/share/i18n/locales/ja_JP ] || need+=(locales)
# 32-bit host libraries for the native reference builds of the benchmarks
installed gcc-multilib || need+=(gcc-multilib)
# compiler-rt's soft-float builtins, the software floating point's reference
installed libclang-rt-14-dev || need+=(libclang-rt-14-dev)
if ! have wine || ! installed wine32:i386; then
  need+=(wine wine32:i386)
fi
# Lets the tests of this script play a machine that lacks something.
if [ -n "${BRT_SETUP_PRETEND_MISSING:-}" ]; then
  read -r -a pretend <<<"$BRT_SETUP_PRETEND_MISSING"
  need+=("${pretend[@]}")
fi

# Versions that matter, for what is already there.
cmake_min=3.20
if have cmake; then
  cmake_version=$(cmake --version | sed -n '1s/[^0-9]*\([0-9][0-9.]*\).*/\1/p')
  if [ "$(printf '%s\n%s\n' "$cmake_min" "$cmake_version" | sort -V | head -n1)" != "$cmake_min" ]; then
    echo "setup: cmake $cmake_version is too old; the build needs cmake $cmake_min or later" >&2
    exit 1
  fi
fi

[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if [ $check_only = 0 ] && have sudo && sudo -n true 2>/dev/null; then
    echo "setup: installing ${need[*]} through sudo"
    exec sudo -n BRT_SETUP_PRETEND_MISSING="${BRT_SETUP_PRETEND_MISSING:-}" bash "$script"
  fi
  cat >&2 <<EOF
setup: these packages are missing: ${need[*]}
Install them once as root, then run the same command again as yourself:
    sudo bash $script
or, where sudo is not set up:
    su -c 'bash $script'
EOF
  exit 1
fi

if [ $check_only = 1 ]; then
  echo "setup: missing: ${need[*]}; running this script as root installs them"
  exit 1
fi

start=$SECONDS
echo "setup: installing ${need[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: [1/3] adding the i386 architecture (for wine32)"
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: [2/3] updating the package lists"
apt-get update -q >/dev/null
echo "setup: [3/3] installing the packages"
if [ -t 1 ]; then
  apt-get install -y -o Dpkg::Progress-Fancy=1 "${need[@]}"
else
  # One line per package as it is set up.
  apt-get install -y -q "${need[@]}" | sed -n 's/^Setting up \([^ ]*\).*/setup:   set up \1/p'
fi
echo "setup: done in $((SECONDS - start)) s"
