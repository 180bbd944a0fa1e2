#!/usr/bin/env bash
# Builds brimrt.dll, its SDK, the tests, benchmarks and examples, then runs
# the sample program on brimrt.dll under Wine.
set -euo pipefail
source "$(dirname "$0")/configure.sh"

source "$root/scripts/wine-env.sh" "$build"
echo "== examples/args.exe running on brimrt.dll under Wine"
set +e
wine "$build/examples/args.exe" first "two words" 'say "hi"'
code=$?
set -e
echo "== exit code $code"
