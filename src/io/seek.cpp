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

// Routines that look at the end and come back move the pointer with the
// full 64-bit position, so they restore it exactly at any offset the file
// system allows.
bool move_pointer(HANDLE os, long long offset, DWORD how, long long *to) {
    LONG high = static_cast<LONG>(offset >> 32);
    SetLastError(0);
    DWORD low = SetFilePointer(os, static_cast<LONG>(offset), &high, how);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != 0) return false;
    if (to) *to = (static_cast<long long>(high) << 32) | low;
    return true;
}

// Runs look(os, &result) with the file pointer saved and put back after.
template <class Look>
static long with_pointer_kept(int h, Look look) {
    locks::handle_guard hold(h);
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    HANDLE os = os_handle(h);
    long long cur;
    if (!move_pointer(os, 0, FILE_CURRENT, &cur)) return fail_nt();
    long result = look(os);
    DWORD code = GetLastError();
    if (!move_pointer(os, cur, FILE_BEGIN, nullptr) && result != -1) return fail_nt();
    // Coming back is a seek like lseek's: a position past the end is filled
    // with zeros by the next write.
    if (cur > 0 && !(flags & HF_APPEND)) add_handle_flags(h, HF_EXTENDED);
    if (result == -1) SetLastError(code);
    return result;
}

// The length keeps the 32-bit result lseek gives for the end.
long file_length(int h) {
    return with_pointer_kept(h, [](HANDLE os) -> long {
        long long size;
        if (!move_pointer(os, 0, FILE_END, &size)) return fail_nt();
        return static_cast<long>(size);
    });
}

int at_end(int h) {
    return static_cast<int>(with_pointer_kept(h, [](HANDLE os) -> long {
        long long cur, size;
        if (!move_pointer(os, 0, FILE_CURRENT, &cur) || !move_pointer(os, 0, FILE_END, &size))
            return fail_nt();
        return size == cur ? 1 : 0;
    }));
}

// Whatever the file system gives a grown region stays; a position beyond
// the new end is filled with zeros by the next write.
int change_size(int h, long size) {
    if (size < 0) return fail(EINVAL);
    return static_cast<int>(with_pointer_kept(h, [size](HANDLE os) -> long {
        if (!move_pointer(os, size, FILE_BEGIN, nullptr)) return fail_nt();
        if (!SetEndOfFile(os)) return fail_nt();
        return 0;
    }));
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
