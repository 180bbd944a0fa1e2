# Sourced by the build and test commands: installs what is missing,
# configures the build folder and builds everything. Sets $root and $build.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
build=${BRT_BUILD_DIR:-$root/build}
# A build folder left by another user (often root, by an earlier run as
# root) cannot be written: say so plainly instead of failing inside CMake.
if [ -e "$build" ] && [ "$(id -u)" -ne 0 ] && { [ ! -w "$build" ] || [ -n "$(find "$build" -maxdepth 2 ! -user "$(id -u)" -print -quit 2>/dev/null)" ]; }; then
  owner=$(stat -c %U "$build")
  [ "$owner" = "$(id -un)" ] && owner="another user"
  echo "build folder $build holds files of $owner, so this user cannot build there." >&2
  echo "Remove it as $owner (rm -rf $build) or build elsewhere with BRT_BUILD_DIR=/some/folder." >&2
  exit 1
fi
# CI keeps the tree warning-free: there warnings fail the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DBRT_WERROR=$werror >/dev/null
cmake --build "$build"
