// Opening streams: over a named file, over an open handle, and again over
// a record in use.
#include <errno.h>
#include <io.h>
#include <stdio.h>
#include "core/errors.h"
#include "io/console_hooks.h"
#include "io/handle_table.h"
#include "io/open_modes.h"
#include "stdio/stream.h"

namespace brt::stdio {

namespace {

// Opens the file into a record the caller has already taken. On failure the record is given back
// here, so callers just pass the null on.
template <class Char>
FILE *open_any(FILE *fp, const Char *name, parsed_mode m, int shflag) {
    fp->flags = (fp->flags & ~SF_ACCESS) | m.bits;
    int oflag, pmode = 0;
    int rw = (m.bits & SF_ACCESS) == SF_ACCESS ? O_RDWR : -1;
    if (m.kind == 'r') {
        oflag = rw >= 0 ? O_RDWR : O_RDONLY;
    } else {
        // "a" creates the file if needed and writes at its end; "w" creates or empties it; "r"
        // needs an existing file.
        oflag = io::O_CREAT_FLAG | (rw >= 0 ? O_RDWR : O_WRONLY) |
                (m.kind == 'a' ? io::O_APPEND_FLAG : io::O_TRUNC_FLAG);
        pmode = PERM_READ | PERM_WRITE;
    }
    oflag |= (m.bits & SF_BINARY) ? io::OPEN_BINARY_FLAG : io::OPEN_TEXT_FLAG;
    int h = io::open_path(name, oflag, shflag, pmode);
    if (h < 0) {
        locks::stream_table_guard hold;
        release_stream(fp);
        return nullptr;
    }
    fp->handle = h;
    fp->count = 0;
    // A size of 0 leaves the choice to allocate_buffer at first use, once check_tty has told
    // whether this is a terminal.
    fp->buffer_size = 0;
    fp->link->base = nullptr;
    fp->link->orientation = 0;
    fp->link->is_pipe = 0;
    if (m.bits & SF_APPEND) seek(fp, 0, SEEK_END);
    check_tty(fp);
    return fp;
}

// The mode is parsed before a record is taken, so a bad mode has nothing to give back.
template <class Char>
FILE *open_file(const Char *name, const Char *mode, int shflag) {
    parsed_mode m = parse_mode(mode);
    if (!m.bits) return nullptr;
    FILE *fp = allocate_stream();
    if (!fp) return nullptr;
    return open_named(fp, name, m, shflag);
}

// Puts a stream over a handle that is already open; when this fails the handle stays open and
// remains the caller's.
template <class Char>
FILE *adopt(int h, const Char *mode) {
    if (h == -1) {
        set_errno(EBADF);
        return nullptr;
    }
    parsed_mode m = parse_mode(mode);
    if (!m.bits) return nullptr;
    unsigned hf = io::get_handle_flags(h);
    // A closed handle is no handle to adopt, whatever its bits would say.
    if (!hf) {
        set_errno(EBADF);
        return nullptr;
    }
    // Binary and append must match the handle exactly, but access may be narrower: a read-write
    // handle accepts "r", while a read-only one refuses "r+" with EACCES.
    if (((hf ^ m.bits) & (SF_BINARY | SF_APPEND)) || (m.bits & ~hf & SF_ACCESS)) {
        set_errno(EACCES);
        return nullptr;
    }
    FILE *fp = allocate_stream();
    if (!fp) return nullptr;
    fp->flags = (fp->flags & ~SF_ACCESS) | m.bits;
    fp->count = 0;
    fp->buffer_size = 0;
    fp->link->base = nullptr;
    fp->link->orientation = 0;
    fp->link->is_pipe = 0;
    fp->handle = h;
    if (m.kind == 'a') seek(fp, 0, SEEK_END);
    check_tty(fp);
    io::set_handle_flags(h, m.bits);
    return fp;
}

// A bad mode returns before the old stream is touched. Once past the table check, that stream is
// closed, and a failed open releases its record too, so the caller's pointer is then no longer an
// open stream.
template <class Char>
FILE *reopen(const Char *name, const Char *mode, FILE *fp) {
    parsed_mode m = parse_mode(mode);
    if (!m.bits) return nullptr;
    if (!fp) {
        set_errno(EBADF);
        return nullptr;
    }
    if (io::window::detach_handle) io::window::detach_handle(fp->handle);
    {
        locks::stream_table_guard hold;
        // A listed record is closed only if it has an access bit; an unlisted one must first be
        // accepted by reopen_link.
        if (on_list(open_streams, fp)) {
            if (fp->flags & SF_ACCESS) close_stream(fp, true);
        } else if (!reopen_link(fp)) {
            set_errno(EBADF);
            return nullptr;
        }
        // Both access bits stay set while the record is being opened, so
        // that no other open can take it meanwhile.
        fp->flags = (fp->flags & SF_DYNAMIC) | SF_ACCESS;
    }
    // Opening runs outside the table lock, so a slow open does not hold up other streams.
    return open_named(fp, name, m, io::SHARE_COMPAT_FLAG);
}

}  // namespace

FILE *open_named(FILE *fp, const char *name, parsed_mode m, int shflag) {
    return open_any(fp, name, m, shflag);
}
FILE *open_named(FILE *fp, const wchar_t *name, parsed_mode m, int shflag) {
    return open_any(fp, name, m, shflag);
}

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

FILE *fopen(const char *name, const char *mode) { return open_file(name, mode, 0); }
FILE *_fsopen(const char *name, const char *mode, int shflag) {
    return open_file(name, mode, shflag);
}
FILE *freopen(const char *name, const char *mode, FILE *fp) { return reopen(name, mode, fp); }
FILE *fdopen(int h, const char *mode) { return adopt(h, mode); }

FILE *_wfopen(const wchar_t *name, const wchar_t *mode) { return open_file(name, mode, 0); }
FILE *_wfsopen(const wchar_t *name, const wchar_t *mode, int shflag) {
    return open_file(name, mode, shflag);
}
FILE *_wfreopen(const wchar_t *name, const wchar_t *mode, FILE *fp) {
    return reopen(name, mode, fp);
}
FILE *_wfdopen(int h, const wchar_t *mode) { return adopt(h, mode); }

}
