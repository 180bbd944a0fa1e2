#!/usr/bin/env bash
# Builds everything and runs every test under Wine, on a private X server
# for the tests that show windows. Usage: scripts/test.sh [ctest args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build=${BRT_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build"

source "$root/scripts/wine-env.sh" "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
