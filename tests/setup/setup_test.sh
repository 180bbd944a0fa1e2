#!/usr/bin/env bash
# Runs the set-up checks in their dry-run mode as a user who is not root
# (nobody, when the test runs as root) and checks what they tell that user:
# the missing packages and the exact commands to install them; and that a
# build folder owned by someone else gets a plain message, not a CMake
# error. Nothing is installed.
set -uo pipefail
root=$1 work=$2
fail=0
check() {  # check NAME TEXT PATTERN
  if grep -qF -- "$3" <<<"$2"; then echo "ok: $1"; else echo "FAIL: $1: no '$3' in:"; echo "$2"; fail=1; fi
}

if [ "$(id -u)" -eq 0 ]; then
  if ! command -v setpriv >/dev/null; then echo "skipped: setpriv is missing, cannot act as another user"; exit 0; fi
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  if ! as_user test -r "$root/scripts/setup.sh"; then
    echo "skipped: the source tree is not readable by nobody"; exit 0
  fi
else
  as_user() { "$@"; }
fi

# Nothing missing: quiet success.
out=$(as_user bash "$root/scripts/setup.sh" --check 2>&1); rc=$?
[ $rc -eq 0 ] && [ -z "$out" ] && echo "ok: nothing missing is silent" || { echo "FAIL: nothing missing: rc $rc: $out"; fail=1; }

# Something missing: the user is told what, and the commands to run.
out=$(as_user env BRT_SETUP_PRETEND_MISSING="brt-none-such" bash "$root/scripts/setup.sh" --check 2>&1); rc=$?
[ $rc -eq 1 ] && echo "ok: missing exits 1" || { echo "FAIL: missing: rc $rc"; fail=1; }
check "names the package" "$out" "these packages are missing: brt-none-such"
check "sudo command" "$out" "sudo bash $root/scripts/setup.sh"
check "su command" "$out" "su -c 'bash $root/scripts/setup.sh'"
check "then as yourself" "$out" "then run the same command again as yourself"

# A build folder of another owner: a plain message before CMake runs.
rm -rf "$work"
mkdir -p "$work/build/sub"
if [ "$(id -u)" -eq 0 ]; then
  out=$(as_user env BRT_BUILD_DIR="$work/build" bash -c "source '$root/scripts/configure.sh'" 2>&1); rc=$?
  [ $rc -ne 0 ] && echo "ok: foreign build folder refused" || { echo "FAIL: foreign build folder accepted"; fail=1; }
  check "owner named" "$out" "build folder $work/build holds files of root"
  check "what to do" "$out" "rm -rf $work/build"
  if grep -q "CMake Error" <<<"$out"; then echo "FAIL: CMake ran"; fail=1; fi
else
  echo "skipped: the foreign build folder case needs root to make one"
fi
rm -rf "$work"
exit $fail
