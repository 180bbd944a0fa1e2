#!/usr/bin/env bash
# Runs a brimcc-built program under the emulator with standard input from
# a string (--input TEXT [ARGS...], printf escapes; ARGS go to the
# program) or from the reference generator
# (--gen GENERATOR RUN ..., one run of the program per RUN, which holds the
# generator's arguments separated by "|").
# Fails when any run fails.
set -u
emulator=$1 program=$2
shift 2
status=0
case "$1" in
  --input)
    input=$2
    shift 2
    printf "$input" | $emulator "$program" "$@" || status=1
    ;;
  --gen)
    gen=$2
    shift 2
    set -o pipefail
    for run in "$@"; do
      IFS='|' read -r -a args <<<"$run"
      "$gen" "${args[@]}" | $emulator "$program" || status=1
    done
    ;;
esac
exit $status
