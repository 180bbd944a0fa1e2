/*
 * Derives a handle's mode word from its flags and, unless the terminal flag settles it, the
 * system's file type, all under one hold of the handle lock.
 */
#include "io/status_mode.h"
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"

namespace brt::io {

int status_mode(int h, unsigned *mode) {
    locks::handle_guard hold(h);
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    unsigned m = 0;
    if (flags & HF_READ) m |= 0x124;
    if (flags & HF_WRITE) m |= 0x092;
    DWORD type = (flags & HF_ISTTY) ? FILE_TYPE_CHAR : GetFileType(os_handle(h));
    // Replaces the bits gathered so far: a write-only pipe goes from 0x092 to 0x2124.
    if (type == FILE_TYPE_UNKNOWN || type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) m = 0x2124;
    *mode = m;
    return 0;
}

}  // namespace brt::io
