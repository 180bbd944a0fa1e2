// Positioning: lseek, tell, filelength, eof and chsize.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/transfer.h"

namespace brt::io {

long seek(int h, long offset, int whence) {
    if (whence < SEEK_SET || whence > SEEK_END) return fail(EINVAL);
    locks::handle_guard hold(h);
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    DWORD pos = SetFilePointer(os_handle(h), offset, nullptr, static_cast<DWORD>(whence));
    if (pos == INVALID_SET_FILE_POINTER) return fail_nt();
    // The next write fills whatever lies between the end and the new
    // position with zeros. A seek that failed (on a pipe or a console)
    // moved nothing, so it leaves no gap that every later write would
    // then try and fail to fill.
    if (offset > 0 && !(flags & HF_APPEND)) add_handle_flags(h, HF_EXTENDED);
    return static_cast<long>(pos);
}

long tell_position(int h) {
    locks::handle_guard hold(h);
    if (!is_open(h)) return fail(EBADF);
    DWORD pos = SetFilePointer(os_handle(h), 0, nullptr, FILE_CURRENT);
    if (pos == INVALID_SET_FILE_POINTER) return fail_nt();
    return static_cast<long>(pos);
}

long file_length(int h) {
    long cur, size;
    {
        locks::handle_guard hold(h);
        cur = seek(h, 0, SEEK_CUR);
        if (cur == -1) return -1;
        size = seek(h, 0, SEEK_END);
    }
    seek(h, cur, SEEK_SET);
    return size;
}

int at_end(int h) {
    long size = file_length(h);
    if (size == -1) return -1;
    long pos = tell_position(h);
    if (pos == -1) return -1;
    return size == pos ? 1 : 0;
}

// Whatever the file system gives a grown region stays; a position beyond
// the new end is filled with zeros by the next write.
int change_size(int h, long size) {
    if (size < 0) return fail(EINVAL);
    locks::handle_guard hold(h);
    long cur = seek(h, 0, SEEK_CUR);
    if (cur == -1) return -1;
    HANDLE os = os_handle(h);
    if (SetFilePointer(os, size, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return fail_nt();
    if (!SetEndOfFile(os)) {
        DWORD code = GetLastError();
        seek(h, cur, SEEK_SET);
        return fail_dos(code);
    }
    return seek(h, cur, SEEK_SET) == -1 ? -1 : 0;
}

}  // namespace brt::io

using namespace brt::io;

extern "C" {
long lseek(int h, long offset, int whence) { return seek(h, offset, whence); }
long tell(int h) { return tell_position(h); }
long filelength(int h) { return file_length(h); }
int eof(int h) { return at_end(h); }
int chsize(int h, long size) { return change_size(h, size); }
}
