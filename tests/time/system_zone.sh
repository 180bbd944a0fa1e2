#!/usr/bin/env bash
# The operating system's zone, its names and its daylight rules, as seen by
# tz_probe (which removes TZ from its own environment) run under chosen
# system zones: Wine takes the zone from the TZ of the process that starts it.
set -u
probe=$1
passed=0 failed=0
check() {
  local zone=$1 want=$2; shift 2
  local got
  got=$(TZ=$zone wine "$probe" "$@" 2>&1 | tr -d '\r')
  if [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'zone %s:\n--- got\n%s\n--- want\n%s\n' "$zone" "$got" "$want"
  fi
}
check America/New_York "18000 EST EDT
2021-03-14 01:59:59 std
2021-03-14 03:00:00 dst
2021-11-07 01:59:59 dst
2021-11-07 01:00:00 std" 1615705199 1615705200 1636264799 1636264800
check Australia/Sydney "-36000 AEST AEDT
2021-04-04 02:59:59 dst
2021-04-04 02:00:00 std
2021-10-03 01:59:59 std
2021-10-03 03:00:00 dst" 1617465599 1617465600 1633190399 1633190400
# Zones without daylight time: no time is ever daylight time.
check Asia/Tokyo "-32400 TST 
2021-07-01 21:00:00 std" 1625140800
check UTC "0 GST 
2021-07-01 12:00:00 std" 1625140800
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
