// Blocks: fread and fwrite. Large binary transfers bypass the buffer.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include "core/errors.h"
#include "io/transfer.h"
#include "stdio/call_buffer.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

// Moves blocks between the caller's memory and a stream. fread and fwrite turn size and count into
// a byte total, then read_bytes or write_bytes checks the stream, holds its handle lock, prepares
// the buffer and picks the binary or text routine. Failures are recorded in the stream's flags,
// which the loops and the results depend on.
constexpr unsigned SECTOR = 512;

// Buffered bytes go first, since they precede whatever the handle delivers next. The result falls
// short of total at end of file or on an error.
size_t read_binary(unsigned char *dst, size_t total, FILE *fp) {
    size_t done = 0;
    while (done < total) {
        size_t want = total - done;
        if (fp->count > 0) {
            size_t k = static_cast<size_t>(fp->count) < want ? static_cast<size_t>(fp->count) : want;
            memcpy(dst + done, fp->cur, k);
            fp->cur += k;
            fp->count -= static_cast<int>(k);
            done += k;
            continue;
        }
        if (want >= fp->buffer_size || (fp->flags & SF_NOBUF)) {
            fp->cur = fp->link->base;
            fp->count = 0;
            // Whole sectors are read directly and the tail goes through the buffer: with a
            // 512-byte buffer, 1300 bytes become 1024 direct and 276 buffered. A want of at most
            // one sector is not rounded, as it could become 0 and the empty read would pass for
            // end of file.
            size_t ask = ((fp->flags & SF_NOBUF) || want <= SECTOR) ? want : want & ~size_t(SECTOR - 1);
            int n = io::raw_read(fp->handle, dst + done, static_cast<unsigned>(ask));
            if (n <= 0) {
                fp->flags |= n == 0 ? SF_EOF : SF_ERR;
                break;
            }
            done += static_cast<size_t>(n);
        } else if (fill_buffer(fp) == 0) {
            break;
        }
    }
    return done;
}

size_t read_text(unsigned char *dst, size_t total, FILE *fp) {
    size_t done = 0;
    while (done < total) {
        int c = take_text_char(fp);
        if (c == -1) break;
        dst[done++] = static_cast<unsigned char>(c);
    }
    return done;
}

void write_binary(const unsigned char *src, size_t total, FILE *fp) {
    size_t done = 0;
    while (done < total && !(fp->flags & SF_ERR)) {
        size_t left = total - done;
        // Only an empty buffer may be bypassed; otherwise the new bytes would reach the file ahead
        // of those still waiting.
        if (fp->count == 0 && left >= fp->buffer_size) {
            size_t ask = left & ~size_t(SECTOR - 1);
            // With a buffer smaller than a sector, 300 bytes would round down to 0, so they are
            // written as they are.
            if (ask == 0) ask = left;
            int n = io::raw_write(fp->handle, src + done, static_cast<unsigned>(ask));
            if (n <= 0) {
                // Nothing written for a nonzero request is taken as a full disk.
                if (n == 0) set_errno(ENOSPC);
                fp->flags |= SF_ERR;
                break;
            }
            done += static_cast<size_t>(n);
            continue;
        }
        size_t room = fp->buffer_size - static_cast<unsigned>(fp->count);
        size_t k = left < room ? left : room;
        memcpy(fp->cur, src + done, k);
        fp->cur += k;
        fp->count += static_cast<int>(k);
        fp->flags |= SF_DIRTY;
        done += k;
        if (static_cast<unsigned>(fp->count) >= fp->buffer_size || (fp->flags & SF_NOBUF)) flush(fp);
    }
}

void write_text(const unsigned char *src, size_t total, FILE *fp) {
    unbuffered_call call(fp, SF_FULLBUF);
    int orientation = fp->link->orientation;
    // Forced for this call only, so that fwrite leaves the stream's orientation as it found it.
    fp->link->orientation = BYTE_ORIENTED;
    put_run(src, total, fp);
    fp->link->orientation = orientation;
    call.finish();
}

}  // namespace

size_t read_bytes(void *buf, size_t total, FILE *fp) {
    if (refused_as_closed(fp)) return 0;
    locks::handle_guard hold(fp->handle);
    if (!(fp->flags & SF_READ)) {
        set_errno(EBADF);
        fp->flags |= SF_ERR;
        return 0;
    }
    // Comes after the mode check, so even an empty read from a stream not open for reading sets
    // EBADF.
    if (total == 0) return 0;
    ensure_buffer(fp);
    settle_for_read(fp);
    auto *dst = static_cast<unsigned char *>(buf);
    return (fp->flags & SF_BINARY) ? read_binary(dst, total, fp) : read_text(dst, total, fp);
}

size_t write_bytes(const void *buf, size_t total, FILE *fp) {
    if (refused_as_closed(fp)) return 0;
    locks::handle_guard hold(fp->handle);
    if (!(fp->flags & SF_WRITE)) {
        set_errno(EBADF);
        fp->flags |= SF_ERR;
        return 0;
    }
    if (total == 0) return 0;
    ensure_buffer(fp);
    settle_for_write(fp);
    // Earlier flags are set aside because an old SF_ERR would stop write_binary at once and make
    // this call look failed. They are merged back only after the result is taken.
    unsigned saved = fp->flags & (SF_EOF | SF_ERR);
    fp->flags &= ~(SF_EOF | SF_ERR);
    auto *src = static_cast<const unsigned char *>(buf);
    if (fp->flags & SF_BINARY)
        write_binary(src, total, fp);
    else
        write_text(src, total, fp);
    // All or nothing: a write that fails partway returns 0, though some bytes may already be in
    // the file.
    size_t result = (fp->flags & SF_ERR) ? 0 : total;
    fp->flags |= saved;
    return result;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

// The item count times the size, or false when that product wraps (it
// would reach past the caller's memory).
static bool total_of(size_t size, size_t n, size_t *total, FILE *fp) {
    *total = size * n;
    // Dividing back exposes a wrap: with 32-bit size_t, 0x10000 times 0x10001 gives 0x10000, and
    // dividing by the size yields 1, not 0x10001. A zero size is let through before the division.
    if (size == 0 || *total / size == n) return true;
    brt::set_errno(EINVAL);
    fp->flags |= SF_ERR;
    return false;
}

size_t fread(void *buf, size_t size, size_t n, FILE *fp) {
    size_t total;
    if (!total_of(size, n, &total, fp)) return 0;
    prompt(fp);
    size_t done = read_bytes(buf, total, fp);
    // Only complete items count: 10 bytes read at size 4 give 2, though the last 2 bytes are in
    // buf as well. A nonzero done implies a nonzero size, so the division is defined.
    return done ? done / size : 0;
}

// As write_bytes reports the whole total or 0, the result is n or 0, never a partial count; a zero
// size or count gives 0.
size_t fwrite(const void *buf, size_t size, size_t n, FILE *fp) {
    size_t total;
    if (!total_of(size, n, &total, fp)) return 0;
    return write_bytes(buf, total, fp) ? n : 0;
}

}
