// 64-bit stream positions, for files over 2 GiB: _ftelli64 and _fseeki64.
// A target that a long can hold goes through fseek's own path (which
// keeps the buffer when the target lies inside it); a farther one drops
// the buffer and moves the handle.
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/transfer.h"
#include "stdio/stream.h"

namespace brt::stdio {

long long tell64(FILE *fp) {
    if (!fp->link) return fail(EBADF);
    locks::handle_guard hold(fp->handle);
    if ((fp->flags & (SF_APPEND | SF_DIRTY)) == (SF_APPEND | SF_DIRTY)) flush(fp);
    long long pos = io::seek64(fp->handle, 0, SEEK_CUR);
    if (pos == -1) return -1;
    if (fp->count != 0) pos += (fp->flags & SF_DIRTY) ? fp->count : -fp->count;
    return pos;
}

int seek64(FILE *fp, long long offset, int whence) {
    if (!fp->link) return fail(EBADF);
    if (whence < SEEK_SET || whence > SEEK_END) return fail(EINVAL);
    locks::handle_guard hold(fp->handle);
    long long target = offset;
    if (whence == SEEK_CUR) {
        long long here = tell64(fp);
        if (here == -1) return -1;
        target += here;
    } else if (whence == SEEK_END) {
        if ((fp->flags & SF_DIRTY) && flush(fp)) return -1;
        long long size = io::file_length64(fp->handle);
        if (size == -1) return -1;
        target += size;
    }
    if (target < 0) return fail(EINVAL);
    if (target <= 0x7FFFFFFFLL) return seek(fp, static_cast<long>(target), SEEK_SET);
    if ((fp->flags & SF_DIRTY) && flush(fp)) return -1;
    fp->cur = fp->link->base;
    fp->count = 0;
    fp->flags &= ~(SF_EOF | SF_UNGET);
    return io::seek64(fp->handle, target, SEEK_SET) == -1 ? -1 : 0;
}

}  // namespace brt::stdio

extern "C" {
long long _ftelli64(FILE *fp) { return brt::stdio::tell64(fp); }
int _fseeki64(FILE *fp, long long offset, int whence) { return brt::stdio::seek64(fp, offset, whence); }
}
