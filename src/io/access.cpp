// access and chmod: the read-only attribute is the only permission a file
// has.
#include <io.h>
#include <sys/stat.h>
#include "core/errors.h"
#include "io/file_names.h"

namespace brt::io {

namespace {

template <class Char>
int access_any(const Char *path, int mode) {
    if (!path) return fail(EINVAL);
    // Only the write bit (2) of mode is held against the read-only attribute; any other mode just
    // asks whether the name exists.
    unsigned e = access_error(path, mode);
    return e ? fail_dos(e) : 0;
}

template <class Char>
int chmod_any(const Char *path, int pmode) {
    if (!path) return fail(EINVAL);
    DWORD a = file_attributes(path);
    // Tested before the masking below, which would alter the all-ones error value and hide the
    // failure.
    if (a == INVALID_FILE_ATTRIBUTES) return fail_nt();
    // The file's other attributes are written back as read; of pmode only PERM_WRITE counts, and
    // without it the file becomes read-only.
    a &= ~FILE_ATTRIBUTE_READONLY;
    if (!(pmode & PERM_WRITE)) a |= FILE_ATTRIBUTE_READONLY;
    if (!set_file_attributes(path, a)) return fail_nt();
    return 0;
}

}  // namespace

}  // namespace brt::io

using namespace brt::io;

extern "C" {
int access(const char *path, int mode) { return access_any(path, mode); }
int _waccess(const wchar_t *path, int mode) { return access_any(path, mode); }
int chmod(const char *path, int pmode) { return chmod_any(path, pmode); }
int _wchmod(const wchar_t *path, int pmode) { return chmod_any(path, pmode); }
}
