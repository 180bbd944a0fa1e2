#!/usr/bin/env bash
# Builds everything and runs every test under Wine, on a private X server
# for the tests that show windows. Usage: scripts/test.sh [ctest args...]
set -euo pipefail
source "$(dirname "$0")/configure.sh"

source "$root/scripts/wine-env.sh" "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
