// The string front-ends: sprintf and the bounded _bprintf family, and
// their wide forms swprintf, _usprintf and _bwprintf.
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include "core/errors.h"
#include "format/print_core.h"

namespace brt::format {

namespace {

// Stores into base while fewer than limit characters are stored; the rest
// is dropped uncounted. The sink's record is the print record's dest.
template <class Ch> struct string_sink {
    using Spec = typename spec_for<Ch>::type;
    Ch *base;
    int limit;

    void put(Spec &s, Ch c) {
        if (s.count < limit) base[s.count++] = c;
    }
    void run(Spec &s, const Ch *p, int n) {
        int room = limit - s.count;
        if (n > room) n = room;
        if (n <= 0) return;
        Ch *d = base + s.count;
        if (n <= 8) {
            for (int i = 0; i < n; ++i) d[i] = p[i];
        } else {
            memcpy(d, p, static_cast<size_t>(n) * sizeof(Ch));
        }
        s.count += n;
    }
    void fill(Spec &s, Ch c, int n) {
        int room = limit - s.count;
        if (n > room) n = room;
        if (n <= 0) return;
        Ch *d = base + s.count;
        for (int i = 0; i < n; ++i) d[i] = c;
        s.count += n;
    }
};

// Formats into buf, storing at most limit characters and a terminator. A
// missing buffer or format is refused with EINVAL.
template <class Ch> int format_into(Ch *buf, int limit, const Ch *fmt, va_list args) {
    if (!buf || !fmt) return fail(EINVAL);
    typename spec_for<Ch>::type spec;
    string_sink<Ch> out{buf, limit};
    int n = run_engine<Ch>(spec, &out, fmt, args, out);
    buf[n] = 0;
    return n;
}

// A size_t size as a store limit: size - 1 characters, INT_MAX at most.
inline int limit_of(size_t size) { return size - 1 > INT_MAX ? INT_MAX : static_cast<int>(size - 1); }

}  // namespace

}  // namespace brt::format

using brt::format::format_into;
using brt::format::limit_of;

extern "C" {

int vsprintf(char *buf, const char *fmt, va_list args) { return format_into(buf, INT_MAX, fmt, args); }

int sprintf(char *buf, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = format_into(buf, INT_MAX, fmt, args);
    va_end(args);
    return n;
}

int _vbprintf(char *buf, size_t size, const char *fmt, va_list args) {
    if (size == 0) return 0;
    return format_into(buf, limit_of(size), fmt, args);
}

int _bprintf(char *buf, size_t size, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = _vbprintf(buf, size, fmt, args);
    va_end(args);
    return n;
}

int vswprintf(wchar_t *buf, size_t n, const wchar_t *fmt, va_list args) {
    if (n == 0) return 0;
    return format_into(buf, limit_of(n), fmt, args);
}

int swprintf(wchar_t *buf, size_t n, const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = vswprintf(buf, n, fmt, args);
    va_end(args);
    return r;
}

int _uvsprintf(wchar_t *buf, const wchar_t *fmt, va_list args) {
    return vswprintf(buf, 0x7FFFFFFF, fmt, args);
}

int _usprintf(wchar_t *buf, const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = vswprintf(buf, 0x7FFFFFFF, fmt, args);
    va_end(args);
    return r;
}

int _vbwprintf(wchar_t *buf, size_t size, const wchar_t *fmt, va_list args) {
    return vswprintf(buf, size, fmt, args);
}

int _bwprintf(wchar_t *buf, size_t size, const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = vswprintf(buf, size, fmt, args);
    va_end(args);
    return r;
}

}
