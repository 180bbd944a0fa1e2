// Positions and status bits: ftell, fseek and their relatives, feof,
// ferror and clearerr.
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/transfer.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

// Moves cur by d inside the buffered bytes; false (buffer emptied) when
// the target lies outside them.
bool move_inside(FILE *fp, long d) {
    fp->flags &= ~SF_EOF;
    long taken = static_cast<long>(fp->cur - fp->link->base);
    if (fp->link->base && d <= fp->count && d >= -taken) {
        fp->cur += d;
        fp->count -= static_cast<int>(d);
        return true;
    }
    fp->cur = fp->link->base;
    fp->count = 0;
    return false;
}

}  // namespace

long tell(FILE *fp) {
    if (!fp->link) return fail(EBADF);
    locks::handle_guard hold(fp->handle);
    // Pending output of an append stream goes to the end of the file, so
    // the position is only known once it is written.
    if ((fp->flags & (SF_APPEND | SF_DIRTY)) == (SF_APPEND | SF_DIRTY)) flush(fp);
    long pos = io::tell_position(fp->handle);
    if (pos == -1) return -1;
    if (fp->count != 0) pos += (fp->flags & SF_DIRTY) ? fp->count : -fp->count;
    return pos;
}

int seek(FILE *fp, long offset, int whence) {
    if (!fp->link) return fail(EBADF);
    locks::handle_guard hold(fp->handle);
    if ((fp->flags & SF_DIRTY) && (fp->flags & (SF_WRITE | SF_UNGET)) && flush(fp)) {
        if (whence == SEEK_SET && offset < 0) set_errno(EINVAL);
        return -1;
    }
    // A seek that fails leaves the stream where it was: the buffered bytes,
    // any pushed-back byte and the end-of-file bit come back.
    unsigned char *saved_cur = fp->cur;
    int saved_count = fp->count;
    unsigned saved_flags = fp->flags;
    long result;
    if (fp->flags & (SF_WRITE | SF_UNGET)) {
        if (whence == SEEK_CUR) offset -= fp->count;
        fp->cur = fp->link->base;
        fp->count = 0;
        fp->flags &= ~(SF_EOF | SF_UNGET);
        result = io::seek(fp->handle, offset, whence);
    } else {
        switch (whence) {
        case SEEK_CUR: {
            int buffered = fp->count;
            if (move_inside(fp, offset)) return 0;
            result = io::seek(fp->handle, offset - buffered, SEEK_CUR);
            break;
        }
        case SEEK_SET: {
            long here = io::tell_position(fp->handle);
            if (here != -1 && move_inside(fp, offset - (here - fp->count))) return 0;
            fp->cur = fp->link->base;
            fp->count = 0;
            result = io::seek(fp->handle, offset, SEEK_SET);
            break;
        }
        case SEEK_END:
            fp->flags &= ~SF_EOF;
            fp->cur = fp->link->base;
            fp->count = 0;
            result = io::seek(fp->handle, offset, SEEK_END);
            break;
        default:
            return fail(EINVAL);
        }
    }
    if (result != -1) return 0;
    fp->cur = saved_cur;
    fp->count = saved_count;
    fp->flags = saved_flags;
    return -1;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

long ftell(FILE *fp) { return tell(fp); }

int fseek(FILE *fp, long offset, int whence) { return seek(fp, offset, whence); }

void rewind(FILE *fp) {
    {
        brt::locks::handle_guard hold(fp->handle);
        fp->flags &= ~(SF_EOF | SF_ERR);
    }
    seek(fp, 0, SEEK_SET);
}

int fgetpos(FILE *fp, fpos_t *pos) {
    long p = tell(fp);
    *pos = p;
    return p == -1 ? 1 : 0;
}

int fsetpos(FILE *fp, const fpos_t *pos) { return seek(fp, *pos, SEEK_SET); }

int feof(FILE *fp) { return static_cast<int>(fp->flags & SF_EOF); }

int ferror(FILE *fp) { return static_cast<int>(fp->flags & SF_ERR); }

void clearerr(FILE *fp) {
    brt::locks::handle_guard hold(fp->handle);
    fp->flags &= ~(SF_EOF | SF_ERR);
}

}
