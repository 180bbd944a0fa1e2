// The stream front-ends: __fprtf and __fwprtf, and printf, fprintf and
// their wide forms over them.
#include <stdio.h>
#include <wchar.h>
#include "core/errors.h"
#include "format/print_core.h"
#include "stdio/call_buffer.h"
#include "stdio/stream.h"

namespace brt::format {

namespace {

using namespace brt::stdio;

// Bytes into the stream buffer. The handle lock is held and the stream is
// byte-oriented, so the characters take the inner path of fputc. Every
// character counts, whatever became of it; an error shows in SF_ERR.
struct byte_stream_sink {
    FILE *fp;

    void put(print_spec &s, char c) {
        put_char(static_cast<unsigned char>(c), fp);
        ++s.count;
    }
    void run(print_spec &s, const char *p, int n) {
        if (n == 1) {
            put_char(static_cast<unsigned char>(*p), fp);
        } else {
            size_t done = put_run(reinterpret_cast<const unsigned char *>(p), static_cast<size_t>(n), fp);
            // A failed character is given again with the rest, one at a time,
            // as each would be in its own fputc.
            for (size_t i = done + 1; i < static_cast<size_t>(n); ++i)
                put_char(static_cast<unsigned char>(p[i]), fp);
        }
        s.count += n;
    }
    void fill(print_spec &s, char c, int n) {
        char chunk[32];
        for (int i = 0; i < 32; ++i) chunk[i] = c;
        while (n > 0) {
            int k = n < 32 ? n : 32;
            run(s, chunk, k);
            n -= k;
        }
    }
};

struct wide_stream_sink {
    FILE *fp;

    void put(wprint_spec &s, wchar_t c) {
        fputwc(static_cast<wint_t>(c), fp);
        ++s.count;
    }
    void run(wprint_spec &s, const wchar_t *p, int n) {
        for (int i = 0; i < n; ++i) put(s, p[i]);
    }
    void fill(wprint_spec &s, wchar_t c, int n) {
        for (int i = 0; i < n; ++i) put(s, c);
    }
};

template <class Ch, class Sink> int print_to_stream(FILE *fp, const Ch *fmt, va_list args, int want) {
    if (!fp || !fmt) return fail(EINVAL);
    if (!orient(fp, want)) return 0;
    locks::handle_guard hold(fp->handle);
    unsigned saved = fp->flags & (SF_EOF | SF_ERR);
    fp->flags &= ~(SF_EOF | SF_ERR);
    ensure_buffer(fp);
    unbuffered_call call(fp, SF_FULLBUF);
    typename spec_for<Ch>::type spec;
    Sink out{fp};
    int n = run_engine<Ch>(spec, fp, fmt, args, out);
    call.finish();
    int result = (fp->flags & SF_ERR) ? -1 : n;
    fp->flags |= saved;
    return result;
}

}  // namespace

}  // namespace brt::format

using brt::format::byte_stream_sink;
using brt::format::print_to_stream;
using brt::format::wide_stream_sink;

extern "C" {

int __fprtf(FILE *fp, const char *fmt, va_list args) {
    return print_to_stream<char, byte_stream_sink>(fp, fmt, args, brt::stdio::BYTE_ORIENTED);
}

int vfprintf(FILE *fp, const char *fmt, va_list args) { return __fprtf(fp, fmt, args); }

int fprintf(FILE *fp, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = __fprtf(fp, fmt, args);
    va_end(args);
    return n;
}

int vprintf(const char *fmt, va_list args) { return __fprtf(stdout, fmt, args); }

int printf(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = __fprtf(stdout, fmt, args);
    va_end(args);
    return n;
}

int __fwprtf(FILE *fp, const wchar_t *fmt, va_list args) {
    return print_to_stream<wchar_t, wide_stream_sink>(fp, fmt, args, brt::stdio::WIDE_ORIENTED);
}

int vfwprintf(FILE *fp, const wchar_t *fmt, va_list args) { return __fwprtf(fp, fmt, args); }

int fwprintf(FILE *fp, const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = __fwprtf(fp, fmt, args);
    va_end(args);
    return n;
}

int vwprintf(const wchar_t *fmt, va_list args) { return __fwprtf(stdout, fmt, args); }

int wprintf(const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = __fwprtf(stdout, fmt, args);
    va_end(args);
    return n;
}

}
