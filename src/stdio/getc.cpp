// Reading bytes: refilling the buffer, fgetc and its relatives, ungetc.
#include <conio.h>
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/transfer.h"
#include "stdio/stream.h"

namespace brt::stdio {

// A program's prompt must be visible before it waits for the answer, so terminal output is flushed
// first. Terminal detection is needed here only while there is no buffer, because allocate_buffer
// and setvbuf run it themselves. The handle lock is dropped before the flush.
void prompt_terminals(FILE *fp) {
    if (!fp->link) return;
    if (!fp->link->base) {
        locks::handle_guard hold(fp->handle);
        check_tty(fp);
    }
    if ((fp->flags & SF_ISTTY) && (fp->flags & (SF_LINEBUF | SF_NOBUF))) flush_streams(SF_ISTTY);
}

int fill_buffer(FILE *fp) {
    ensure_buffer(fp);
    fp->flags &= ~SF_UNGET;
    fp->cur = fp->link->base;
    int n;
    if ((fp->flags & SF_ISTTY) && (fp->flags & SF_NOBUF) && fp->handle == 0) {
        // An unbuffered console standard input takes single keys, echoed.
        int c = getche();
        n = c != -1 ? 1 : 0;
        if (n) *fp->cur = static_cast<unsigned char>(c);
    } else {
        n = io::raw_read(fp->handle, fp->cur, (fp->flags & SF_NOBUF) ? 1u : fp->buffer_size);
    }
    // A return of 0 covers both end of file and failure; the status bit tells them apart.
    if (n > 0) {
        fp->count = n;
        return n;
    }
    fp->count = 0;
    fp->flags |= n == 0 ? SF_EOF : SF_ERR;
    return 0;
}

int get_char(FILE *fp) {
    if (!(fp->flags & SF_READ)) {
        set_errno(EBADF);
        fp->flags |= SF_ERR;
        return -1;
    }
    settle_for_read(fp);
    return (fp->flags & SF_BINARY) ? take_byte(fp) : take_text_char(fp);
}

__attribute__((noinline)) int fgetc_locked(FILE *fp) {
    if (!orient(fp, BYTE_ORIENTED)) return -1;
    prompt(fp);
    locks::handle_guard hold(fp->handle);
    return read_char(fp);
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

// The lone thread's buffered byte, taken without the lock or any call,
// so that it needs no registers saved; everything else goes to fgetc_locked.
int fgetc(FILE *fp) {
    stream_link *l = fp->link;
    // The short way needs a byte already buffered and byte orientation already set, so it can skip
    // refilling, prompting and orient.
    if (l && l->orientation == BYTE_ORIENTED && fp->count > 0 && brt::locks::enter_lone()) {
        int c = take_buffered(fp);
        brt::locks::leave_lone();
        if (c != NO_BYTE) return c;
    }
    return fgetc_locked(fp);
}

int getchar(void) { return fgetc(stdin); }

int ungetc(int c, FILE *fp) {
    if (!orient(fp, BYTE_ORIENTED)) return -1;
    if (c == -1) return -1;
    brt::locks::handle_guard hold(fp->handle);
    if ((fp->flags & SF_DIRTY) || !(fp->flags & SF_READ)) return -1;
    ensure_buffer(fp);
    unsigned char byte = static_cast<unsigned char>(c);
    unsigned char *b = fp->link->base;
    if (fp->count != 0) {
        if (fp->cur == b) return -1;
        --fp->cur;
        ++fp->count;
        // Pushing back the byte already there leaves the buffer equal to the file, so seek may
        // still move inside it; a different byte sets SF_UNGET, which makes seek drop the buffer.
        if (*fp->cur != byte) fp->flags |= SF_UNGET;
    } else {
        // The byte goes in the last slot to leave room below it: a 512-byte buffer takes 511 more,
        // a one-byte buffer none.
        fp->cur = b + fp->buffer_size - 1;
        fp->count = 1;
        fp->flags |= SF_UNGET;
    }
    *fp->cur = byte;
    fp->flags &= ~SF_EOF;
    return byte;
}

}
