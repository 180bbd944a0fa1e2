// _fullpath: a path completed against the current directory.
#include <direct.h>
#include "core/errors.h"
#include "env/path_chars.h"
#include "heap/heap.h"

namespace brt::env {

namespace {

// Completes a path into the caller's buffer or a new block of MAX_PATH units, which the caller
// then owns. An empty or null path gives the current directory, "con" in any letter case is copied
// as it stands, and the rest goes to full_path_name. A failure on any route ends in the one exit
// that releases a block allocated here.
template <class Char>
bool is_con(const Char *p) {
    static const char con[] = "con";
    for (int i = 0; i < 3; ++i)
        if ((static_cast<unsigned>(p[i]) | 0x20) != static_cast<unsigned>(con[i])) return false;
    // Read only after three letters matched, so a shorter string is never overrun; "con.txt" does
    // not count.
    return p[3] == 0;
}

template <class Char>
Char *fullpath_any(Char *buf, const Char *path, size_t size) {
    Char *own = nullptr;
    if (!buf) {
        own = buf = static_cast<Char *>(heap::allocate(MAX_PATH * sizeof(Char)));
        if (!buf) {
            set_errno(ENOMEM);
            return nullptr;
        }
        size = MAX_PATH;
    }
    Char *result = buf;
    if (!path || !*path) {
        result = get_cwd(buf, size);
    } else if (is_con(path)) {
        if (size >= 4) {
            for (int i = 0; i < 4; ++i) buf[i] = path[i];
        } else {
            set_errno(ERANGE);
            result = nullptr;
        }
    } else {
        DWORD limit = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(size);
        // For a result of 4 units, size 5 returns 4 and fits, while size 4 returns 5 and ends in
        // ERANGE.
        DWORD n = full_path_name(path, limit, buf);
        if (!n) {
            fail_nt();
            result = nullptr;
        } else if (n >= size) {  // the call wants n units including the null
            set_errno(ERANGE);
            result = nullptr;
        }
    }
    if (!result) heap::release(own);
    return result;
}

}  // namespace

}  // namespace brt::env

extern "C" {
char *_fullpath(char *buf, const char *path, size_t size) {
    return brt::env::fullpath_any(buf, path, size);
}
wchar_t *_wfullpath(wchar_t *buf, const wchar_t *path, size_t size) {
    return brt::env::fullpath_any(buf, path, size);
}
}
