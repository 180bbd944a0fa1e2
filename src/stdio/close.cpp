// Closing streams.
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "heap/heap.h"
#include "io/handle_table.h"
#include "io/transfer.h"
#include "stdio/stream.h"

namespace brt::stdio {

// Settles and closes a stream but leaves its record listed: fclose releases the record afterwards,
// while reopen fills it again. A record without flags gives -1, and a failed flush or close shows
// in the result.
int close_stream(FILE *fp, bool close_handle) {
    if (!fp->flags) return -1;
    int result = 0;
    if (fp->flags & SF_DIRTY) result = flush(fp);
    int h = fp->handle;
    {
        locks::handle_guard hold(h);
        // Read-ahead goes back, so the handle is where the program stopped.
        long pos = tell(fp);
        // With 512 bytes read and 412 still buffered, tell gives 100 and the handle moves back
        // there.
        if (pos != -1) io::seek(h, pos, SEEK_SET);
        if (close_handle) result |= io::close_handle(h);
        if (fp->flags & SF_OWNBUF) {
            heap::release(fp->link->base);
            fp->flags &= ~SF_OWNBUF;
        }
        fp->link->base = nullptr;
        fp->cur = nullptr;
        fp->count = 0;
        if (fp->flags & SF_TMPFILE) {
            char name[280];
            temp_name(name, fp->link->tmp_number);
            DeleteFileA(name);
            fp->flags &= ~SF_TMPFILE;
        }
    }
    // Uses the copy in h, after the guard's block has ended.
    io::release_handle(h);
    return result;
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" int fclose(FILE *fp) {
    brt::locks::stream_table_guard hold;
    if (!fp || !on_list(open_streams, fp)) return brt::fail(EBADF);
    int result = close_stream(fp, true);
    release_stream(fp);
    return result;
}
