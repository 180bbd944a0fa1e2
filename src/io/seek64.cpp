// 64-bit positions of handles, for files over 2 GiB: _lseeki64, _telli64
// and _filelengthi64. They follow lseek, tell and filelength in all else.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/transfer.h"

namespace brt::io {

long long seek64(int h, long long offset, int whence) {
    if (whence < SEEK_SET || whence > SEEK_END) return fail(EINVAL);
    locks::handle_guard hold(h);
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    long long to;
    if (!move_pointer(os_handle(h), offset, static_cast<DWORD>(whence), &to)) return fail_nt();
    // As lseek: the next write fills the gap a forward seek leaves.
    if (offset > 0 && !(flags & HF_APPEND)) add_handle_flags(h, HF_EXTENDED);
    return to;
}

long long file_length64(int h) {
    locks::handle_guard hold(h);
    long long cur = seek64(h, 0, SEEK_CUR);
    if (cur == -1) return -1;
    long long size = seek64(h, 0, SEEK_END);
    seek64(h, cur, SEEK_SET);
    return size;
}

}  // namespace brt::io

using namespace brt::io;

extern "C" {
long long _lseeki64(int h, long long offset, int whence) { return seek64(h, offset, whence); }
long long _telli64(int h) { return seek64(h, 0, SEEK_CUR); }
long long _filelengthi64(int h) { return file_length64(h); }
}
