#!/usr/bin/env bash
# One group of the differential math tests: brimrt's results under Wine,
# compared natively with the host library's.
#   run_math_check.sh WINE-RUN VALUES.exe COMPARE WORKDIR COUNT NAME...
set -eu
wine_run=$1 values=$2 compare=$3 work=$4 count=$5
shift 5
mkdir -p "$work"
out="$1.results"
cd "$work"
"$wine_run" "$values" "$out" "$count" "$@"
status=0
"$compare" "$out" "$count" "$@" || status=$?
rm -f "$out"
exit $status
