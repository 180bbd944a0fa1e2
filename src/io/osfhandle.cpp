// Adopting Win32 handles and looking them up; fileno.
#include <io.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/handle_table.h"
#include "io/open_modes.h"

namespace brt::io {

int adopt(long os, int mode) {
    HANDLE handle = reinterpret_cast<HANDLE>(os);
    if (handle == INVALID_HANDLE_VALUE) return -1;
    if (handle_table_full()) return fail(EMFILE);
    // The caller keeps its Win32 handle when this fails.
    int h = register_handle(handle, false);
    if (h < 0) return -1;
    unsigned flags = handle_flags[h] & HF_KEPT_ON_ADOPT;
    flags |= access_flags(mode & 3);
    if (mode & O_APPEND_FLAG) flags |= HF_APPEND;
    if (mode & OPEN_BINARY_FLAG) flags |= HF_BINARY;
    // HF_INUSE keeps a handle that is neither readable nor writable (and
    // in text mode) from looking closed.
    set_handle_flags(h, flags | HF_INUSE);
    return h;
}

}  // namespace brt::io

using namespace brt::io;

extern "C" {

int _open_osfhandle(long os, int mode) { return adopt(os, mode); }

long _os_handle(int h) { return reinterpret_cast<long>(os_handle(h)); }

long _get_osfhandle(int h) {
    // A closed handle's slot may still hold its old value (slot 0 is never
    // cleared), so the flag word decides.
    HANDLE os = is_open(h) ? os_handle(h) : INVALID_HANDLE_VALUE;
    if (os == INVALID_HANDLE_VALUE) return brt::fail(EBADF);
    return reinterpret_cast<long>(os);
}

int fileno(FILE *fp) { return fp->handle; }

}
