// The stream front-ends of the input engines: scanf and fscanf over byte
// streams, wscanf and fwscanf over wide ones, and their va_list forms.
//
// scanf and wscanf read the standard input through fgetc/fgetwc, which
// lock for each character. fscanf and fwscanf claim the stream's
// orientation and hold its handle lock for the whole scan; a terminal is
// prompted (the terminal streams flushed) once before the lock is taken,
// since that flush takes the stream table lock, which must never be taken
// under a handle lock. Inside the lock the characters are taken without
// a further prompt.
#include <stdio.h>
#include <wchar.h>
#include "core/errors.h"
#include "format/scan_engine.h"
#include "stdio/stream.h"

namespace brt::format {
namespace {

using namespace brt::stdio;

constexpr wint_t WIDE_END = 0xFFFF;

int standard_get(void *fp) { return fgetc(static_cast<FILE *>(fp)); }
void standard_unget(int c, void *fp) { ungetc(c, static_cast<FILE *>(fp)); }

int standard_wide_get(void *fp) {
    wint_t c = fgetwc(static_cast<FILE *>(fp));
    return c == WIDE_END ? -1 : c;
}
void standard_wide_unget(int c, void *fp) { ungetwc(static_cast<wint_t>(c), static_cast<FILE *>(fp)); }

// A byte stream whose handle lock the front-end holds.
struct locked_byte_source {
    FILE *fp;
    int get() { return read_char(fp); }
    void unget(int c) { ungetc(c, fp); }
};

// One wide character of a stream under its handle lock, -1 at the end or
// on a bad character.
int locked_wide_get(void *p) {
    wint_t c = get_wide(static_cast<FILE *>(p));
    return c == WIDE_END ? -1 : static_cast<int>(c);
}

template <typename Char, typename Source>
int scan_locked(FILE *fp, int orientation, Source src, const Char *fmt, va_list args) {
    if (!fp || !fmt) {
        set_errno(EINVAL);
        return EOF;
    }
    if (!orient(fp, orientation)) return 0;
    prompt(fp);
    locks::handle_guard hold(fp->handle);
    return scan<Char>(src, fmt, args);
}

int scan_bytes(FILE *fp, const char *fmt, va_list args) {
    return scan_locked(fp, BYTE_ORIENTED, locked_byte_source{fp}, fmt, args);
}

int scan_wide(FILE *fp, const wchar_t *fmt, va_list args) {
    return scan_locked(fp, WIDE_ORIENTED, routine_source{locked_wide_get, standard_wide_unget, fp}, fmt, args);
}

int scan_standard(const char *fmt, va_list args) {
    if (!fmt) {
        set_errno(EINVAL);
        return EOF;
    }
    return scan<char>(routine_source{standard_get, standard_unget, stdin}, fmt, args);
}

int scan_standard_wide(const wchar_t *fmt, va_list args) {
    if (!fmt) {
        set_errno(EINVAL);
        return EOF;
    }
    return scan<wchar_t>(routine_source{standard_wide_get, standard_wide_unget, stdin}, fmt, args);
}

}  // namespace
}  // namespace brt::format

using namespace brt::format;

extern "C" {

int vscanf(const char *fmt, va_list args) { return scan_standard(fmt, args); }

int scanf(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = scan_standard(fmt, args);
    va_end(args);
    return r;
}

int vfscanf(FILE *fp, const char *fmt, va_list args) { return scan_bytes(fp, fmt, args); }

int fscanf(FILE *fp, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = scan_bytes(fp, fmt, args);
    va_end(args);
    return r;
}

int vwscanf(const wchar_t *fmt, va_list args) { return scan_standard_wide(fmt, args); }

int wscanf(const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = scan_standard_wide(fmt, args);
    va_end(args);
    return r;
}

int vfwscanf(FILE *fp, const wchar_t *fmt, va_list args) { return scan_wide(fp, fmt, args); }

int fwscanf(FILE *fp, const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = scan_wide(fp, fmt, args);
    va_end(args);
    return r;
}

}
