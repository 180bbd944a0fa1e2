// Writing bytes: flushing the buffer, fputc and its relatives, fflush.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include "core/errors.h"
#include "io/transfer.h"
#include "stdio/scan.h"
#include "stdio/stream.h"

namespace brt::stdio {

int flush(FILE *fp) {
    // A record that was never opened, or lost its link at shutdown.
    if (!fp->link) return fail(EBADF);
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

size_t put_run(const unsigned char *src, size_t n, FILE *fp) {
    size_t done = 0;
    if (n == 0) return 0;
    if (!(fp->flags & SF_WRITE)) {
        put_char(0, fp);  // the refusal: EBADF and the error bit
        return 0;
    }
    ensure_buffer(fp);
    settle_for_write(fp);
    while (done < n) {
        // Bytes up to the next line feed go straight into the buffer; the
        // line feed itself takes the way of put_char (translation, and the
        // flush of a line-buffered stream).
        if (src[done] == '\n' || (fp->flags & SF_NOBUF)) {
            if (put_char(src[done], fp) == -1) break;
            ++done;
            continue;
        }
        size_t room = fp->buffer_size - static_cast<unsigned>(fp->count);
        size_t limit = n - done < room ? n - done : room;
        const unsigned char *p = src + done;
        size_t k = static_cast<size_t>(find_line_feed(p, static_cast<int>(limit)));
        memcpy(fp->cur, p, k);
        fp->cur += k;
        fp->count += static_cast<int>(k);
        fp->flags |= SF_DIRTY;
        done += k;
        if (static_cast<unsigned>(fp->count) >= fp->buffer_size && flush(fp)) {
            // The byte that filled the buffer is the one whose put failed,
            // as its fputc would have failed.
            if (k) --done;
            break;
        }
    }
    return done;
}

__attribute__((noinline)) int fputc_locked(int c, FILE *fp) {
    if (!orient(fp, BYTE_ORIENTED)) return -1;
    unsigned char byte = static_cast<unsigned char>(c);
    locks::handle_guard hold(fp->handle);
    if (put_buffered(byte, fp)) return byte;
    return put_char(c, fp);
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

// The lone thread's common case, without the lock or any call, so that it
// needs no registers saved; everything else goes to fputc_locked.
int fputc(int c, FILE *fp) {
    stream_link *l = fp->link;
    unsigned char byte = static_cast<unsigned char>(c);
    if (l && l->orientation == BYTE_ORIENTED && brt::locks::enter_lone()) {
        bool put = put_buffered(byte, fp);
        brt::locks::leave_lone();
        if (put) return byte;
    }
    return fputc_locked(c, fp);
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
