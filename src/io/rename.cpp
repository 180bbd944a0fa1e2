// rename, and unlink with its twin remove.
#include <io.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/file_names.h"

namespace brt::io {

namespace {

// Char selects the narrow or the wide move_file, so both entry points share one null check and one
// error path.
template <class Char>
int rename_any(const Char *from, const Char *to) {
    if (!from || !to) return fail(EINVAL);
    return move_file(from, to) ? 0 : fail_nt();
}

template <class Char>
int unlink_any(const Char *path) {
    // Only null is refused here; an empty path goes on to delete_file, and a failure there is
    // reported through fail_nt.
    if (!path) return fail(EINVAL);
    return delete_file(path) ? 0 : fail_nt();
}

}  // namespace

}  // namespace brt::io

using namespace brt::io;

extern "C" {
int rename(const char *from, const char *to) { return rename_any(from, to); }
int _wrename(const wchar_t *from, const wchar_t *to) { return rename_any(from, to); }
int unlink(const char *path) { return unlink_any(path); }
int _wunlink(const wchar_t *path) { return unlink_any(path); }
}
