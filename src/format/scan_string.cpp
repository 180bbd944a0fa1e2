// sscanf, swscanf and their va_list forms: the engines over a string.
#include <errno.h>
#include <stdio.h>
#include <wchar.h>
#include "core/errors.h"
#include "format/scan_engine.h"

namespace brt::format {
namespace {

// Narrow and wide calls share this template: the va_list forms hand their list straight on, the
// variadic ones open and close their own around it, and a null string or format yields EINVAL and
// EOF before any reading.
template <typename Char>
int scan_text(const Char *s, const Char *fmt, va_list args) {
    if (!s || !fmt) {
        set_errno(EINVAL);
        return EOF;
    }
    // The source keeps a pointer into s, not a copy, and its terminating zero is the only end
    // mark.
    return scan<Char>(string_source<Char>{s}, fmt, args);
}

}  // namespace
}  // namespace brt::format

using brt::format::scan_text;

extern "C" {

int vsscanf(const char *s, const char *fmt, va_list args) { return scan_text(s, fmt, args); }

int sscanf(const char *s, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int r = scan_text(s, fmt, args);
    va_end(args);
    return r;
}

int vswscanf(const wchar_t *s, const wchar_t *fmt, va_list args) { return scan_text(s, fmt, args); }

int swscanf(const wchar_t *s, const wchar_t *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The result is held so that va_end runs before the return.
    int r = scan_text(s, fmt, args);
    va_end(args);
    return r;
}

}
