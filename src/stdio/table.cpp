// The stream table: the static records, the open and closed lists, taking
// and giving back records, and the start-up and shutdown of the streams.
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "core/startup.h"
#include "heap/heap.h"
#include "io/stream_hooks.h"
#include "stdio/stream.h"

extern "C" {
// Keeps the table of stream records and decides which record an open gets. Each record in use is
// tied to a link on open_streams; closing moves the link to closed_streams, from which
// allocate_stream serves first, before it tries a free static entry and then the heap.
// init_streams has to run before the standard streams are used, since it gives them their links
// and installs the mode hook. At shutdown close_streams empties the open list into the closed one
// and then frees the links.
FILE __iob[_NFILE] = {
    {nullptr, 0, nullptr, brt::stdio::SF_READ, 0, 0, 0},
    {nullptr, 0, nullptr, brt::stdio::SF_WRITE, 1, 0, 0},
    {nullptr, 0, nullptr, brt::stdio::SF_WRITE, 2, 0, 0},
};
}

namespace brt::stdio {

stream_link *open_streams;
stream_link *closed_streams;

namespace {

void clear_record(FILE *fp) {
    auto *p = reinterpret_cast<unsigned char *>(fp);
    for (unsigned i = 0; i < sizeof(FILE); ++i) p[i] = 0;
}

void init_link(stream_link *l, FILE *fp) {
    l->next = nullptr;
    l->stream = fp;
    l->base = nullptr;
    l->orientation = 0;
    l->tmp_number = 0;
    l->is_pipe = 0;
    l->child_process = reinterpret_cast<HANDLE>(-1);
    fp->link = l;
}

// Takes l out of the list but leaves l->next as it was, so the caller must set it when relinking.
// False means l was not on this list and nothing changed.
bool unlink_from(stream_link **list, stream_link *l) {
    stream_link *prev = nullptr;
    for (stream_link *p = *list; p; prev = p, p = p->next) {
        if (p != l) continue;
        if (prev)
            prev->next = l->next;
        else
            *list = l->next;
        return true;
    }
    return false;
}

bool is_static(FILE *fp, unsigned entries) {
    return fp >= __iob && fp < __iob + entries;
}

// setmode changed the mode of handle h: the first open stream on it follows.
void mode_changed(int h, bool binary) {
    for (stream_link *l = open_streams; l; l = l->next) {
        if (l->stream->handle == h) {
            if (binary)
                l->stream->flags |= SF_BINARY;
            else
                l->stream->flags &= ~SF_BINARY;
            return;
        }
    }
}

}  // namespace

// Compares addresses only and does not read through fp, so the pointer need not refer to a live
// record.
bool on_list(stream_link *list, FILE *fp) {
    for (stream_link *l = list; l; l = l->next)
        if (l->stream == fp) return true;
    return false;
}

FILE *allocate_stream() {
    locks::stream_table_guard hold;
    FILE *fp;
    stream_link *l;
    unsigned flags = SF_ACCESS;
    if (closed_streams) {
        l = closed_streams;
        closed_streams = l->next;
        fp = l->stream;
        // SF_DYNAMIC has to survive the clearing below: it tells shutdown that the record lies in
        // the same heap block as its link.
        flags |= fp->flags & SF_DYNAMIC;
    } else {
        fp = nullptr;
        for (FILE &entry : __iob) {
            // Access bits mark an entry as taken, even before its file is open.
            if (!(entry.flags & SF_ACCESS)) {
                fp = &entry;
                break;
            }
        }
        if (fp) {
            l = static_cast<stream_link *>(heap::allocate(sizeof(stream_link)));
        } else {
            // The link with its record right behind it, freed as one.
            l = static_cast<stream_link *>(heap::allocate(sizeof(stream_link) + sizeof(FILE)));
            // With 25-byte links and 26-byte records the block has 51 bytes and the record starts
            // at offset 25.
            fp = reinterpret_cast<FILE *>(reinterpret_cast<unsigned char *>(l) + sizeof(stream_link));
            flags |= SF_DYNAMIC;
        }
        // Nothing has been marked or linked yet, so a static entry found above stays free.
        if (!l) {
            set_errno(ENOMEM);
            return nullptr;
        }
    }
    // Clearing comes first because it also wipes the link pointer and flags, which the next steps
    // set.
    clear_record(fp);
    fp->flags = flags;
    init_link(l, fp);
    l->next = open_streams;
    open_streams = l;
    return fp;
}

void release_stream(FILE *fp) {
    stream_link *l = fp->link;
    // A record that is not on the open list is left alone, so a second release cannot put its link
    // on the closed list twice.
    if (!l || !unlink_from(&open_streams, l)) return;
    l->next = closed_streams;
    closed_streams = l;
    l->orientation = CLOSED_RECORD;
    fp->flags |= SF_ACCESS;
}

bool reopen_link(FILE *fp) {
    stream_link *l = fp->link;
    if (!l || !unlink_from(&closed_streams, l)) return false;
    l->orientation = 0;
    l->next = open_streams;
    open_streams = l;
    return true;
}

// The result counts the open streams with a bit of mask set, including those that had no output
// pending. Read-ahead is kept, since only dirty buffers are flushed.
int flush_streams(unsigned mask) {
    locks::stream_table_guard hold;
    int n = 0;
    for (stream_link *l = open_streams; l; l = l->next) {
        FILE *fp = l->stream;
        if (!(fp->flags & mask)) continue;
        ++n;
        if (fp->flags & SF_DIRTY) flush(fp);
    }
    return n;
}

// Static entries below keep stay open: 3 spares the three standard streams, 0 spares none. The
// standard streams are closed without closing their handles unless they carry one of the two flags
// tested first.
int close_streams(int keep) {
    int n = 0;
    stream_link *next;
    for (stream_link *l = open_streams; l; l = next) {
        // Fetched before release_stream, which points l->next into the closed list.
        next = l->next;
        FILE *fp = l->stream;
        if (fp->flags & (SF_DYNAMIC | SF_TMPFILE)) {
            close_stream(fp, true);
        } else if (is_static(fp, static_cast<unsigned>(keep))) {
            continue;
        } else {
            close_stream(fp, !is_static(fp, 3));
        }
        release_stream(fp);
        ++n;
    }
    return n;
}

}  // namespace brt::stdio

namespace brt::startup {

using namespace brt::stdio;

void init_streams() {
    FILE *err = &__iob[2];
    err->flags = (err->flags & ~SF_BUFFERING) | SF_NOBUF;
    for (FILE &fp : __iob) {
        // Only the entries with initial flags get a link here; the first zero entry ends the loop.
        if (!fp.flags) break;
        auto *l = static_cast<stream_link *>(heap::allocate(sizeof(stream_link)));
        if (!l) l = static_cast<stream_link *>(heap::allocate(sizeof(stream_link)));
        if (!l) fatal("Not enough memory to allocate file structures\r\n");
        init_link(l, &fp);
        l->next = open_streams;
        open_streams = l;
    }
    closed_streams = nullptr;
    io::stream_mode_changed = mode_changed;
}

void close_streams() {
    // Keeping nothing moves the open links to the closed list, so the loop below frees those as
    // well.
    stdio::close_streams(0);
    io::stream_mode_changed = nullptr;
    stream_link *next;
    for (stream_link *l = closed_streams; l; l = next) {
        next = l->next;
        FILE *fp = l->stream;
        // A static record outlives its link: leave it without one, so a
        // late call on it is refused instead of reaching freed memory.
        if (!(fp->flags & SF_DYNAMIC)) {
            fp->link = nullptr;
            fp->flags = 0;
        }
        heap::release(l);
    }
    closed_streams = nullptr;
}

}  // namespace brt::startup

using namespace brt::stdio;

extern "C" {

FILE *__get_std_stream(unsigned n) { return n < 4 ? &__iob[n] : nullptr; }

int fcloseall() { return close_streams(3); }

int flushall() { return flush_streams(~0u); }

}
