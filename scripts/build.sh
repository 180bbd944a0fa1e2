#!/usr/bin/env bash
# Builds brimrt.dll, its SDK, the tests, benchmarks and examples, then runs
# the sample program, wc, on brimrt.dll under Wine over a few of the
# project's files.
set -euo pipefail
source "$(dirname "$0")/configure.sh"

source "$root/scripts/wine-env.sh" "$build"
echo "== examples/wc.exe running on brimrt.dll under Wine"
cd "$root"
set +e
wine "$build/examples/wc.exe" README.md examples/wc.c src/exports.list
code=$?
set -e
echo "== exit code $code"
