// Stream buffers: terminal detection, the buffer chosen on first use, and
// setvbuf and setbuf.
#include <io.h>
#include <stdio.h>
#include "heap/heap.h"
#include "core/errors.h"
#include "stdio/stream.h"

namespace brt::stdio {

void check_tty(FILE *fp) {
    if (fp->flags & SF_ISTTY) return;
    if (!isatty(fp->handle)) return;
    fp->flags |= SF_ISTTY;
    if (!(fp->flags & SF_BUFFERING)) fp->flags |= SF_LINEBUF;
}

void allocate_buffer(FILE *fp) {
    check_tty(fp);
    if (fp->buffer_size == 0)
        fp->buffer_size = (fp->flags & SF_LINEBUF)  ? LINE_BUFFER
                          : (fp->flags & SF_NOBUF) ? 1u
                                                   : DEFAULT_BUFFER;
    auto *buf = static_cast<unsigned char *>(heap::allocate(fp->buffer_size));
    if (buf) {
        fp->flags |= SF_OWNBUF;
    } else {
        fp->flags = (fp->flags & ~SF_BUFFERING) | SF_NOBUF;
        buf = reinterpret_cast<unsigned char *>(&fp->spare);
        fp->buffer_size = 1;
    }
    fp->link->base = buf;
    fp->count = 0;
    fp->cur = buf;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

int setvbuf(FILE *fp, char *buf, int mode, size_t size) {
    if (size > 0x7fffffffu) return -1;
    if (mode != _IOFBF && mode != _IOLBF && mode != _IONBF) return -1;
    if (buf && size == 0) return -1;
    if (!fp->link) return brt::fail(EBADF);
    brt::locks::handle_guard hold(fp->handle);
    // A buffer already in use is settled and, when the library owns it,
    // freed: its data would otherwise be lost and the block leaked (and a
    // caller's buffer must never be freed at close).
    if (fp->link->base) {
        if ((fp->flags & SF_DIRTY) || fp->count != 0) flush(fp);
        if (fp->flags & SF_OWNBUF) brt::heap::release(fp->link->base);
        fp->flags &= ~SF_OWNBUF;
    }
    check_tty(fp);
    if (size != 0) fp->buffer_size = static_cast<unsigned>(size);
    fp->link->base = reinterpret_cast<unsigned char *>(buf);
    fp->cur = reinterpret_cast<unsigned char *>(buf);
    fp->count = 0;
    fp->flags = (fp->flags & ~SF_BUFFERING) | static_cast<unsigned>(mode);
    if (!buf) allocate_buffer(fp);
    return 0;
}

void setbuf(FILE *fp, char *buf) { setvbuf(fp, buf, buf ? _IOFBF : _IONBF, BUFSIZ); }

}
