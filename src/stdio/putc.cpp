// Writing bytes: flushing the buffer, fputc and its relatives, fflush.
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/transfer.h"
#include "stdio/stream.h"

namespace brt::stdio {

int flush(FILE *fp) {
    locks::handle_guard hold(fp->handle);
    int result = 0;
    unsigned char *b = fp->link->base;
    if (fp->flags & SF_DIRTY) {
        fp->flags &= ~SF_DIRTY;
        if ((fp->flags & SF_WRITE) && b) {
            unsigned char *p = b;
            unsigned left = static_cast<unsigned>(fp->count);
            while (left) {
                int n = io::raw_write(fp->handle, p, left);
                if (n <= 0) {
                    if (n == 0) set_errno(ENOSPC);
                    fp->flags |= SF_ERR;
                    result = -1;
                    break;
                }
                p += n;
                left -= static_cast<unsigned>(n);
            }
        }
    } else if (b) {
        fp->flags &= ~SF_EOF;
        if (!(fp->flags & SF_ISTTY) && fp->count > 0 &&
            io::seek(fp->handle, -fp->count, SEEK_CUR) == -1) {
            fp->flags |= SF_ERR;
            result = -1;
        }
    }
    fp->cur = b;
    fp->count = 0;
    return result;
}

int put_char(int c, FILE *fp) {
    if (!(fp->flags & SF_WRITE)) {
        set_errno(EBADF);
        fp->flags |= SF_ERR;
        return -1;
    }
    ensure_buffer(fp);
    settle_for_write(fp);
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '\n' && !(fp->flags & SF_BINARY)) {
        *fp->cur++ = '\r';
        fp->flags |= SF_DIRTY;
        if (static_cast<unsigned>(++fp->count) >= fp->buffer_size && flush(fp)) return -1;
    }
    *fp->cur++ = byte;
    fp->flags |= SF_DIRTY;
    if (static_cast<unsigned>(++fp->count) >= fp->buffer_size || (fp->flags & SF_NOBUF) ||
        (byte == '\n' && (fp->flags & SF_LINEBUF))) {
        if (flush(fp)) return -1;
    }
    return byte;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

int fputc(int c, FILE *fp) {
    if (!orient(fp, BYTE_ORIENTED)) return -1;
    brt::locks::handle_guard hold(fp->handle);
    return put_char(c, fp);
}

int putchar(int c) { return fputc(c, stdout); }

int __flush(FILE *fp) { return flush(fp); }

int fflush(FILE *fp) {
    if (!fp) {
        flushall();
        return 0;
    }
    return flush(fp);
}

}
