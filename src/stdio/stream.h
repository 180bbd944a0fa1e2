// The stream records, their link records and lists, and the routines that
// the stream functions share.
#pragma once
#include <errno.h>
#include <stdio.h>
#include "core/errors.h"
#include "core/locks.h"
#include "win32/win32.h"

struct __stream_link {
    __stream_link *next;
    FILE *stream;
    unsigned char *base;       // start of the buffer; null until chosen
    int orientation;           // 0 unused, 1 bytes, 2 wide characters
    unsigned char tmp_number;  // number in the name of a tmpfile file
    int is_pipe;
    HANDLE child_process;
} __attribute__((packed));

namespace brt::stdio {

using stream_link = __stream_link;
static_assert(sizeof(stream_link) == 25, "link records are 25 bytes");
static_assert(sizeof(FILE) == 26, "stream records are 26 bytes");

enum : unsigned {
    SF_READ = 0x0001,
    SF_WRITE = 0x0002,
    SF_UNGET = 0x0004,
    SF_OWNBUF = 0x0008,
    SF_EOF = 0x0010,
    SF_ERR = 0x0020,
    SF_BINARY = 0x0040,
    SF_APPEND = 0x0080,
    SF_FULLBUF = _IOFBF,
    SF_LINEBUF = _IOLBF,
    SF_NOBUF = _IONBF,
    SF_BUFFERING = _IOFBF | _IOLBF | _IONBF,
    SF_TMPFILE = 0x0800,
    SF_DIRTY = 0x1000,
    SF_ISTTY = 0x2000,
    SF_DYNAMIC = 0x4000,
    SF_ACCESS = SF_READ | SF_WRITE,
};

// A record on the closed list keeps its access bits (so no other open
// takes it before the next one reuses it) and gets CLOSED_RECORD as its
// orientation, which refuses every transfer until it is opened again.
enum : int { BYTE_ORIENTED = 1, WIDE_ORIENTED = 2, CLOSED_RECORD = 3 };
constexpr unsigned DEFAULT_BUFFER = 4096;
constexpr unsigned LINE_BUFFER = 134;

extern stream_link *open_streams;
extern stream_link *closed_streams;

inline unsigned char *base(FILE *fp) { return fp->link->base; }

// Claims the stream for byte or wide use: false (nothing touched) when it
// already has the other orientation. A record without a link (one of the
// table's free entries, or any entry after shutdown) is refused too.
inline bool orient(FILE *fp, int want) {
    stream_link *l = fp->link;
    if (!l) return false;
    if (l->orientation == want) return true;
    if (l->orientation == CLOSED_RECORD) {
        set_errno(EBADF);
        fp->flags |= SF_ERR;
        return false;
    }
    if (l->orientation != 0) return false;
    l->orientation = want;
    return true;
}

// The mode string's bits and its first character lowered ('r', 'w' or
// 'a'); bits 0 with EINVAL for a bad or missing mode.
struct parsed_mode {
    unsigned bits;
    char kind;
};
parsed_mode parse_mode(const char *mode);
parsed_mode parse_mode(const wchar_t *mode);

// True, with EBADF and the error bit, for a record on the closed list.
inline bool refused_as_closed(FILE *fp) {
    if (!fp->link || fp->link->orientation != CLOSED_RECORD) return false;
    set_errno(EBADF);
    fp->flags |= SF_ERR;
    return true;
}

// Record taking and giving back, under the stream table lock.
FILE *allocate_stream();
void release_stream(FILE *fp);
bool on_list(stream_link *list, FILE *fp);
// Moves fp's link from closed_streams back to the head of open_streams.
bool reopen_link(FILE *fp);

void check_tty(FILE *fp);
void allocate_buffer(FILE *fp);
inline void ensure_buffer(FILE *fp) {
    if (!fp->link->base) allocate_buffer(fp);
}

// Opens name for a record taken or emptied by the caller; null (the
// record released) on failure.
FILE *open_named(FILE *fp, const char *name, parsed_mode m, int shflag);
FILE *open_named(FILE *fp, const wchar_t *name, parsed_mode m, int shflag);

int close_stream(FILE *fp, bool close_handle);
int close_streams(int keep);
int flush_streams(unsigned mask);

// Writes out pending output, or gives back read-ahead; 0 or -1.
int flush(FILE *fp);
// Refills the buffer: the byte count now available, 0 at end or on error.
int fill_buffer(FILE *fp);
// Flushes the terminal streams before a read of a line-buffered or
// unbuffered terminal needs a refill. Called before the handle lock of fp
// is taken, so that the stream table lock is always taken first.
void prompt_terminals(FILE *fp);
inline void prompt(FILE *fp) {
    if (fp->count <= 0) prompt_terminals(fp);
}

long tell(FILE *fp);
int seek(FILE *fp, long offset, int whence);

// The next raw byte of the buffer (refilling), or -1; under the lock.
inline int take_byte(FILE *fp) {
    if (--fp->count >= 0) return *fp->cur++;
    if (fill_buffer(fp) == 0) return -1;
    --fp->count;
    return *fp->cur++;
}

// The next character of a text stream under the text rule, under the
// lock: one carriage return is dropped in front of the character after
// it, and a Ctrl-Z sets SF_EOF and ends the input. -1 at either end.
inline int take_text_char(FILE *fp) {
    int c = take_byte(fp);
    if (c == '\r') c = take_byte(fp);
    if (c == 0x1A) {
        fp->flags |= SF_EOF;
        return -1;
    }
    return c;
}

// A buffered byte that needs no translation, taken; NO_BYTE (nothing
// touched) when the buffer is empty, holds output, or its next byte is a
// carriage return or Ctrl-Z of a text stream. Under the handle lock, or
// inside a lone-thread mark.
constexpr int NO_BYTE = -2;
inline int take_buffered(FILE *fp) {
    if ((fp->flags & (SF_READ | SF_DIRTY)) == SF_READ && fp->count > 0) {
        unsigned c = *fp->cur;
        if ((fp->flags & SF_BINARY) || (c != '\r' && c != 0x1A)) {
            ++fp->cur;
            --fp->count;
            return static_cast<int>(c);
        }
    }
    return NO_BYTE;
}

// fgetc without the orientation claim and the terminal prompt, under the
// handle lock: the one buffered read step of fgetc and the stream
// scanner. A buffered byte that needs no translation is taken here; the
// rest (pending output, an empty buffer, a carriage return or Ctrl-Z of
// a text stream, a stream not open for reading) goes to get_char.
int get_char(FILE *fp);
inline int read_char(FILE *fp) {
    int c = take_buffered(fp);
    return c != NO_BYTE ? c : get_char(fp);
}

// fputc's common case: a byte into a buffer that holds output and has
// room after it, unless it is a line feed that a text stream translates
// or a line-buffered stream flushes at. False (nothing touched) otherwise.
// Under the handle lock, or inside a lone-thread mark.
inline bool put_buffered(unsigned char byte, FILE *fp) {
    unsigned f = fp->flags;
    if ((f & (SF_WRITE | SF_DIRTY | SF_NOBUF)) == (SF_WRITE | SF_DIRTY) &&
        (byte != '\n' || (f & (SF_BINARY | SF_LINEBUF)) == SF_BINARY) &&
        static_cast<unsigned>(fp->count) + 1 < fp->buffer_size) {
        *fp->cur++ = byte;
        ++fp->count;
        return true;
    }
    return false;
}

// fread and fwrite of total bytes under the handle lock, without the
// terminal prompt; the bytes delivered, or taken (0 after an error).
size_t read_bytes(void *buf, size_t total, FILE *fp);
size_t write_bytes(const void *buf, size_t total, FILE *fp);

// fgetwc without the orientation claim and the terminal prompt, under the
// handle lock: a text stream's carriage return is dropped; 0xFFFF at the
// end or on a bad character.
wint_t get_wide(FILE *fp);

// fputc without the orientation claim, under the handle lock.
int put_char(int c, FILE *fp);

// put_char for each of n bytes, stopping at the first that fails; the
// count put.
size_t put_run(const unsigned char *src, size_t n, FILE *fp);

// Reading after output, or writing after read-ahead, first settles the
// buffer so that the bytes go where the program's position is.
inline void settle_for_read(FILE *fp) {
    if (fp->flags & SF_DIRTY) flush(fp);
}
// A buffer read to its very end has cur at its end and count 0: it is
// settled too, so that output starts at the buffer's start.
inline void settle_for_write(FILE *fp) {
    if (!(fp->flags & SF_DIRTY)) flush(fp);
}

// The name of temporary file n, into buf (at least 280 bytes).
void temp_name(char *buf, unsigned n);

}  // namespace brt::stdio
